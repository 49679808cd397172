/*
 * Reads single values out of a parsed JSON tree with a type check and notes mismatches in a shared
 * problem list. The typed getters look a key up through Find, which treats null like a missing
 * key, then check the kind and either return the value or record a problem at the member's path.
 * Views made for nested values point into the same tree and add to the same list, so the caller
 * can judge an item by the list after reading it.
 */
#include "engine/json/JsonView.h"

#include <algorithm>
#include <limits>

namespace Engine {

using Json = nlohmann::ordered_json;

// Integers and floats get different names, so reading 1.5 as an integer reports "expected an
// integer, not a number". The results are string literals and stay valid after the value is gone.
std::string_view JsonKindName(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::object:
        return "an object";
    case Json::value_t::array:
        return "a list";
    case Json::value_t::string:
        return "a text";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "an integer";
    case Json::value_t::number_float:
        return "a number";
    case Json::value_t::binary:
    case Json::value_t::discarded:
        break;
    }
    return "not a JSON value";
}

// Only pointers to the value and the list are kept; the path is the one part the view owns.
JsonView::JsonView(const Json& value, std::vector<JsonProblem>& problems, std::string path)
    : _value(&value)
    , _problems(&problems)
    , _path(std::move(path)) {}

bool JsonView::IsObject() const {
    return _value->is_object();
}

bool JsonView::IsArray() const {
    return _value->is_array();
}

bool JsonView::ExpectObject() const {
    if (IsObject()) {
        return true;
    }
    // The problem lands on this value's own path, unlike the keyed getters, which report at the
    // member.
    Problem(std::string("expected an object, not ") + std::string(JsonKindName(*_value)));
    return false;
}

bool JsonView::ExpectArray() const {
    if (IsArray()) {
        return true;
    }
    Problem(std::string("expected a list, not ") + std::string(JsonKindName(*_value)));
    return false;
}

const Json* JsonView::Find(std::string_view key) const {
    // The kind is checked first, so a keyed read on a list or a number finds nothing instead of
    // failing.
    if (!_value->is_object()) {
        return nullptr;
    }
    auto it = _value->find(key);
    // An explicit null counts as missing here, so optional getters stay silent about it and the
    // Require methods report it as missing.
    if (it == _value->end() || it->is_null()) {
        return nullptr;
    }
    return &*it;
}

bool JsonView::Has(std::string_view key) const {
    return Find(key) != nullptr;
}

std::string JsonView::MemberPath(std::string_view key) const {
    // At the root the key stands alone without a leading dot: "name" there, but "objects[3].name"
    // below "objects[3]".
    if (_path.empty()) {
        return std::string(key);
    }
    std::string path;
    path.reserve(_path.size() + 1 + key.size());
    path += _path;
    path += '.';
    path += key;
    return path;
}

void JsonView::Problem(std::string_view message) const {
    // A const view can still record, because the list belongs to the caller and is reached through
    // a pointer.
    _problems->push_back(JsonProblem{_path, std::string(message)});
}

void JsonView::Problem(std::string_view key, std::string_view message) const {
    _problems->push_back(JsonProblem{MemberPath(key), std::string(message)});
}

namespace {

std::string Expected(std::string_view what, const Json& found) {
    std::string message = "expected ";
    message += what;
    message += ", not ";
    message += JsonKindName(found);
    return message;
}

} // namespace

std::optional<std::string> JsonView::Text(std::string_view key) const {
    const Json* value = Find(key);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_string()) {
        Problem(key, Expected("a text", *value));
        return std::nullopt;
    }
    return value->get_ref<const std::string&>();
}

std::optional<bool> JsonView::Bool(std::string_view key) const {
    const Json* value = Find(key);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_boolean()) {
        Problem(key, Expected("true or false", *value));
        return std::nullopt;
    }
    return value->get<bool>();
}

std::optional<std::int64_t> JsonView::Integer(std::string_view key) const {
    // The full 64-bit range makes the bounds check below let through whatever the type can hold.
    return Integer(key, std::numeric_limits<std::int64_t>::min(),
                   std::numeric_limits<std::int64_t>::max());
}

std::optional<std::int64_t> JsonView::Integer(std::string_view key, std::int64_t min,
                                              std::int64_t max) const {
    const Json* value = Find(key);
    if (value == nullptr) {
        return std::nullopt;
    }
    std::int64_t number = 0;
    // Unsigned must be tested first, since is_number_integer is also true for unsigned values. The
    // parser stores non-negative integers as unsigned, so 5 comes this way and -5 goes through the
    // next branch.
    if (value->is_number_unsigned()) {
        const auto unsignedNumber = value->get<std::uint64_t>();
        // Compared before the cast: with the default maximum, 9223372036854775808 is refused here,
        // where casting it first would give a negative number.
        if (unsignedNumber > static_cast<std::uint64_t>(max)) {
            Problem(key, "out of range");
            return std::nullopt;
        }
        number = static_cast<std::int64_t>(unsignedNumber);
    } else if (value->is_number_integer()) {
        number = value->get<std::int64_t>();
    } else {
        // Floats end here even when they are whole, so 1.0 is refused as well as 1.5.
        Problem(key, Expected("an integer", *value));
        return std::nullopt;
    }
    // Checks the lower bound for both branches, and the upper bound for signed values: with limits
    // 0 to 10, -1 is stopped here.
    if (number < min || number > max) {
        Problem(key, "out of range");
        return std::nullopt;
    }
    return number;
}

std::optional<double> JsonView::Number(std::string_view key) const {
    const Json* value = Find(key);
    if (value == nullptr) {
        return std::nullopt;
    }
    // Integers pass too and are converted to double, which is inexact beyond 2^53:
    // 9007199254740993 reads as 9007199254740992.
    if (!value->is_number()) {
        Problem(key, Expected("a number", *value));
        return std::nullopt;
    }
    return value->get<double>();
}

std::optional<JsonView> JsonView::Object(std::string_view key) const {
    const Json* value = Find(key);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_object()) {
        Problem(key, Expected("an object", *value));
        return std::nullopt;
    }
    // The child view carries the full path and the same problem list, so what goes wrong deeper
    // down is counted with the rest.
    return JsonView(*value, *_problems, MemberPath(key));
}

std::optional<JsonView> JsonView::Array(std::string_view key) const {
    const Json* value = Find(key);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_array()) {
        Problem(key, Expected("a list", *value));
        return std::nullopt;
    }
    return JsonView(*value, *_problems, MemberPath(key));
}

// No kind is checked, so the caller has to test the view it gets, for example with ExpectArray.
std::optional<JsonView> JsonView::Member(std::string_view key) const {
    const Json* value = Find(key);
    if (value == nullptr) {
        return std::nullopt;
    }
    return JsonView(*value, *_problems, MemberPath(key));
}

std::optional<std::string> JsonView::RequireText(std::string_view key) const {
    // Absence is reported here and a wrong kind by Text, so a single call records at most one
    // problem.
    if (!Has(key)) {
        Problem(key, "missing (expected a text)");
        return std::nullopt;
    }
    return Text(key);
}

std::optional<JsonView> JsonView::RequireObject(std::string_view key) const {
    if (!Has(key)) {
        Problem(key, "missing (expected an object)");
        return std::nullopt;
    }
    return Object(key);
}

std::optional<JsonView> JsonView::RequireArray(std::string_view key) const {
    if (!Has(key)) {
        Problem(key, "missing (expected a list)");
        return std::nullopt;
    }
    return Array(key);
}

std::optional<std::string> JsonView::AsText() const {
    // Null is a problem here, unlike in the keyed getters: the view already stands on a value, so
    // nothing can be absent.
    if (!_value->is_string()) {
        Problem(Expected("a text", *_value));
        return std::nullopt;
    }
    return _value->get_ref<const std::string&>();
}

void JsonView::RefuseOtherMembers(std::initializer_list<std::string_view> known) const {
    // Looks at this object's own keys only, not at nested objects. It walks the raw members rather
    // than using Find, so an unknown key is reported even when its value is null.
    ForEachMember([&](const std::string& key, const JsonView&) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            Problem(key, "unknown field");
        }
    });
}

std::size_t JsonView::Size() const {
    // The library's size() gives 1 for a plain number or text, so other kinds are answered with 0
    // explicitly.
    return _value->is_array() || _value->is_object() ? _value->size() : 0;
}

JsonView JsonView::At(std::size_t index) const {
    std::string path = _path;
    path += '[';
    path += std::to_string(index);
    path += ']';
    // The element is not copied, and indexing a const array does no bounds check, so the caller
    // has to keep the index below Size().
    return JsonView((*_value)[index], *_problems, std::move(path));
}

} // namespace Engine
