#include "engine/json/JsonApply.h"

#include "engine/json/JsonMember.h"
#include "engine/json/JsonParse.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonSerialized.h"
#include "engine/reflect/FieldInfo.h"
#include "engine/reflect/TypeInfo.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>
#include <utility>

namespace Engine {

namespace {

std::vector<JsonProblem> Apply(const nlohmann::ordered_json& json, void* self, const TypeInfo& type,
                               JsonObjectResolver* resolver) {
    std::vector<JsonProblem> problems;
    JsonReader reader(type.Registry(), problems);
    reader.SetResolver(resolver);
    if (!json.is_object()) {
        reader.Problem("expected an object");
    } else {
        reader.ApplyRecord(self, type, json);
    }
    return problems;
}

} // namespace

std::vector<JsonProblem> JsonApply(const nlohmann::ordered_json& json, void* self,
                                   const TypeInfo& type) {
    return Apply(json, self, type, nullptr);
}

std::vector<JsonProblem> JsonApply(const nlohmann::ordered_json& json, void* self,
                                   const TypeInfo& type, JsonObjectResolver& resolver) {
    return Apply(json, self, type, &resolver);
}

namespace {

using Json = nlohmann::ordered_json;

// Whether some serialized field of `type` or its bases is called `name`.
bool NamesField(const TypeInfo& type, std::string_view name) {
    for (const TypeInfo* t = &type; t != nullptr; t = t->Base()) {
        for (const FieldInfo& field : t->OwnFields()) {
            if (field.Name() == name && IsSerialized(field)) {
                return true;
            }
        }
    }
    return false;
}

// Reads the top-level members of a JSON object that name serialized fields of a record type,
// without building the object itself: only the values of those members are built (a scalar, or
// the tree of an array or object); every other value is skipped as it is read. Duplicate names
// keep the last value, as parsing into a tree does.
class RecordMembersReader {
public:
    explicit RecordMembersReader(const TypeInfo& type)
        : _type(type) {
        // Records name a handful of fields: one allocation instead of a growing vector.
        _members.reserve(8);
    }

    std::vector<JsonReader::Member>& Members() { return _members; }
    bool IsObject() const { return _isObject; }

    bool null() { return Scalar(Json(nullptr)); }
    bool boolean(bool value) { return Scalar(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return Scalar(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return Scalar(Json(value)); }
    bool number_float(Json::number_float_t value, const Json::string_t&) {
        return Scalar(Json(value));
    }
    bool string(Json::string_t& value) { return Scalar(Json(std::move(value))); }
    bool binary(Json::binary_t& value) { return Scalar(Json(Json::binary_t(std::move(value)))); }

    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(Json::string_t& name) {
        if (_depth == 1) {
            _wanted = NamesField(_type, name);
            if (_wanted) {
                _pendingName = std::move(name);
            }
        } else if (Building()) {
            _slot = &(*_stack.back())[name];
        }
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        throw JsonError(std::string("malformed JSON: ") + error.what());
    }

private:
    bool Building() const { return !_stack.empty(); }

    // Where a value read now goes: a new member, the tree being built, or nowhere.
    Json* Place(Json&& value) {
        if (Building()) {
            Json& parent = *_stack.back();
            if (parent.is_array()) {
                parent.push_back(std::move(value));
                return &parent.back();
            }
            *_slot = std::move(value);
            return _slot;
        }
        if (_depth != 1 || !_wanted) {
            return nullptr;
        }
        _wanted = false;
        for (JsonReader::Member& member : _members) {
            if (member.Name == _pendingName) {
                member.Value = std::move(value);
                return &member.Value;
            }
        }
        _members.push_back(JsonReader::Member{std::move(_pendingName), std::move(value)});
        return &_members.back().Value;
    }

    bool Scalar(Json&& value) {
        Place(std::move(value));
        return true;
    }

    bool Open(Json&& container) {
        if (_depth == 0) {
            _isObject = container.is_object();
        } else if (Json* placed = Place(std::move(container))) {
            // A member's tree: its address stays put, as members are not added while one is
            // being built.
            _stack.push_back(placed);
        }
        ++_depth;
        return true;
    }

    bool Close() {
        --_depth;
        if (Building() && _depth + 1 > 1) {
            _stack.pop_back();
        }
        return true;
    }

    const TypeInfo& _type;
    std::vector<JsonReader::Member> _members;
    std::vector<Json*> _stack;
    Json* _slot = nullptr;
    std::string _pendingName;
    int _depth = 0;
    bool _wanted = false;
    bool _isObject = false;
};

// Reads the members of a flat record's text straight from its characters: an object whose
// values are scalars, whose strings are printable ASCII without escapes and whose integers
// have at most 18 digits, which is what stored parameters nearly always are. Anything else
// (nesting, escapes, other characters, long integers, malformed text) is declined, and the
// full parser reads the text and reports what is wrong with it. What it accepts it reads as
// the parser does: unsigned and negative integers, doubles correctly rounded, the last of
// duplicate names.
class FlatRecordScanner {
public:
    explicit FlatRecordScanner(std::string_view text)
        : _at(text.data())
        , _end(text.data() + text.size()) {}

    /// False when the text is not a flat record; `members` then holds whatever was read.
    bool Read(const TypeInfo& type, std::vector<JsonReader::Member>& members) {
        SkipSpace();
        if (!Take('{')) {
            return false;
        }
        SkipSpace();
        if (Take('}')) {
            return AtEnd();
        }
        for (;;) {
            std::string_view name;
            if (!String(name)) {
                return false;
            }
            SkipSpace();
            if (!Take(':')) {
                return false;
            }
            SkipSpace();
            const bool wanted = NamesField(type, name);
            Json value;
            if (!Scalar(wanted ? &value : nullptr)) {
                return false;
            }
            if (wanted) {
                Keep(members, name, std::move(value));
            }
            SkipSpace();
            if (Take('}')) {
                return AtEnd();
            }
            if (!Take(',')) {
                return false;
            }
            SkipSpace();
        }
    }

private:
    static bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

    void SkipSpace() {
        while (_at != _end && (*_at == ' ' || *_at == '\n' || *_at == '\r' || *_at == '\t')) {
            ++_at;
        }
    }

    bool Take(char ch) {
        if (_at != _end && *_at == ch) {
            ++_at;
            return true;
        }
        return false;
    }

    bool AtEnd() {
        SkipSpace();
        return _at == _end;
    }

    bool TakeWord(std::string_view word) {
        if (static_cast<std::size_t>(_end - _at) < word.size() ||
            std::string_view(_at, word.size()) != word) {
            return false;
        }
        _at += word.size();
        return true;
    }

    void SkipDigits() {
        while (_at != _end && IsDigit(*_at)) {
            ++_at;
        }
    }

    bool String(std::string_view& text) {
        if (!Take('"')) {
            return false;
        }
        const char* start = _at;
        while (_at != _end && *_at != '"') {
            const auto ch = static_cast<unsigned char>(*_at);
            if (ch < 0x20 || ch >= 0x80 || ch == '\\') {
                return false;
            }
            ++_at;
        }
        if (_at == _end) {
            return false;
        }
        text = std::string_view(start, static_cast<std::size_t>(_at - start));
        ++_at;
        return true;
    }

    // Reads one scalar value into `value` (null: checked and skipped).
    bool Scalar(Json* value) {
        if (_at == _end) {
            return false;
        }
        switch (*_at) {
        case '"': {
            std::string_view text;
            if (!String(text)) {
                return false;
            }
            if (value != nullptr) {
                *value = Json(std::string(text));
            }
            return true;
        }
        case 't':
            return Literal("true", Json(true), value);
        case 'f':
            return Literal("false", Json(false), value);
        case 'n':
            return Literal("null", Json(nullptr), value);
        default:
            return Number(value);
        }
    }

    bool Literal(std::string_view word, Json literal, Json* value) {
        if (!TakeWord(word)) {
            return false;
        }
        if (value != nullptr) {
            *value = std::move(literal);
        }
        return true;
    }

    bool Number(Json* value) {
        const char* start = _at;
        const bool negative = Take('-');
        if (!Take('0')) {
            // No leading zeros: "01" is malformed.
            if (_at == _end || !IsDigit(*_at)) {
                return false;
            }
            SkipDigits();
        }
        const char* integerEnd = _at;
        bool isFloat = false;
        if (Take('.')) {
            if (_at == _end || !IsDigit(*_at)) {
                return false;
            }
            SkipDigits();
            isFloat = true;
        }
        if (Take('e') || Take('E')) {
            if (!Take('+')) {
                Take('-');
            }
            if (_at == _end || !IsDigit(*_at)) {
                return false;
            }
            SkipDigits();
            isFloat = true;
        }
        if (isFloat) {
            double number = 0;
            const auto [end, error] = std::from_chars(start, _at, number);
            if (error != std::errc() || end != _at || !std::isfinite(number)) {
                return false; // out of range: the parser decides
            }
            if (value != nullptr) {
                *value = Json(number);
            }
            return true;
        }
        const char* digits = start + (negative ? 1 : 0);
        if (integerEnd - digits > 18) {
            return false; // may not fit: the parser decides between integer and double
        }
        std::uint64_t magnitude = 0;
        for (const char* at = digits; at != integerEnd; ++at) {
            magnitude = magnitude * 10 + static_cast<std::uint64_t>(*at - '0');
        }
        if (value != nullptr) {
            *value = negative ? Json(-static_cast<std::int64_t>(magnitude)) : Json(magnitude);
        }
        return true;
    }

    static void Keep(std::vector<JsonReader::Member>& members, std::string_view name,
                     Json&& value) {
        for (JsonReader::Member& member : members) {
            if (member.Name == name) {
                member.Value = std::move(value);
                return;
            }
        }
        if (members.empty()) {
            members.reserve(8);
        }
        members.push_back(JsonReader::Member{std::string(name), std::move(value)});
    }

    const char* _at;
    const char* _end;
};

} // namespace

std::vector<JsonProblem> JsonApplyText(std::string_view text, void* self, const TypeInfo& type) {
    std::vector<JsonProblem> problems;
    JsonReader reader(type.Registry(), problems);
    std::vector<JsonReader::Member> flat;
    if (FlatRecordScanner(text).Read(type, flat)) {
        reader.ApplyRecord(self, type, flat);
        return problems;
    }
    // Other texts are still read member by member from the parser's events, which skips
    // building (and freeing) a tree for the whole object.
    CheckJsonDepth(text);
    RecordMembersReader members(type);
    Json::sax_parse(text.begin(), text.end(), &members);
    if (!members.IsObject()) {
        reader.Problem("expected an object");
    } else {
        reader.ApplyRecord(self, type, members.Members());
    }
    return problems;
}

std::string JsonProblemsText(const std::vector<JsonProblem>& problems) {
    std::string text;
    for (const JsonProblem& problem : problems) {
        if (!text.empty()) {
            text += '\n';
        }
        text += problem.Path.empty() ? std::string("(root)") : problem.Path;
        text += ": ";
        text += problem.Message;
    }
    return text;
}

} // namespace Engine
