#include "engine/json/JsonApply.h"

#include "engine/json/JsonParse.h"
#include "engine/json/JsonReader.h"
#include "engine/reflect/FieldInfo.h"
#include "engine/reflect/TypeInfo.h"

#include <string>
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
            if (field.Name() == name && field.IsSerialized()) {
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

} // namespace

std::vector<JsonProblem> JsonApplyText(std::string_view text, void* self, const TypeInfo& type) {
    // Most texts are flat records: reading the members straight from the parser's events skips
    // building (and freeing) a tree for the whole object.
    CheckJsonDepth(text);
    RecordMembersReader members(type);
    Json::sax_parse(text.begin(), text.end(), &members);
    std::vector<JsonProblem> problems;
    JsonReader reader(type.Registry(), problems);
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
