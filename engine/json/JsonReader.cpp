/*
 * Applies parsed JSON onto the fields of a reflected object and reports what does not fit. Both
 * ApplyRecord overloads wrap their input in a lookup by name and share ApplyFields, which hands
 * each value found to the field's codec between Enter and Leave. The codec receives this reader,
 * so its problems carry the path held on the step stack.
 */
#include "engine/json/JsonReader.h"

#include "engine/json/JsonCodec.h"
#include "engine/json/JsonMember.h"
#include "engine/json/JsonSerialized.h"
#include "engine/reflect/TypeInfo.h"

#include <algorithm>

namespace Engine {

void JsonReader::Problem(std::string_view message) {
    // The path is turned into text now, because the steps it comes from change as reading goes on.
    _problems.push_back(JsonProblem{Path(), std::string(message)});
}

// A refused step is not stored, so the depth stays as it was: the problem names the enclosing
// value, and the caller must not call Leave.
bool JsonReader::Push(Step step) {
    if (_depth >= _steps.size()) {
        Problem("nested deeper than " + std::to_string(JsonMaxDepth) + " levels");
        return false;
    }
    _steps[_depth++] = step;
    return true;
}

bool JsonReader::Enter(std::string_view field) {
    // The step keeps a view of the name, not a copy, so the name must stay alive until the
    // matching Leave.
    return Push(Step{field, 0, false});
}

bool JsonReader::Enter(std::size_t index) {
    return Push(Step{{}, index, true});
}

std::string JsonReader::Path() const {
    std::string path;
    for (std::size_t i = 0; i < _depth; ++i) {
        const Step& step = _steps[i];
        if (step.isIndex) {
            path += '[';
            path += std::to_string(step.index);
            path += ']';
        } else {
            // A dot goes only between a name and what precedes it: the steps Items, 2, Name give
            // "Items[2].Name".
            if (!path.empty()) {
                path += '.';
            }
            path += step.field;
        }
    }
    return path;
}

void JsonReader::ApplyRecord(void* self, const TypeInfo& type, const nlohmann::ordered_json& json) {
    ApplyFields(self, type, [&json](const std::string& name) -> const nlohmann::ordered_json* {
        auto value = json.find(name);
        return value == json.end() ? nullptr : &*value;
    });
}

void JsonReader::ApplyRecord(void* self, const TypeInfo& type, const std::vector<Member>& members) {
    ApplyFields(self, type, [&members](const std::string& name) -> const nlohmann::ordered_json* {
        auto member = std::find_if(members.begin(), members.end(),
                                   [&name](const Member& m) { return m.Name == name; });
        return member == members.end() ? nullptr : &member->Value;
    });
}

template <class Find>
void JsonReader::ApplyFields(void* self, const TypeInfo& type, const Find& find) {
    if (const TypeInfo* base = type.Base()) {
        // The base part may lie at another address inside the object, hence the upcast before its
        // fields are addressed.
        ApplyFields(type.Upcast(self, *base), *base, find);
    }
    for (const FieldInfo& field : type.OwnFields()) {
        // The key first: a record's JSON usually names few of its fields, and whether a field
        // is serialized can take a registry lookup.
        const nlohmann::ordered_json* value = find(field.Name());
        if (value == nullptr || !IsSerialized(field)) {
            continue;
        }
        if (!Enter(std::string_view(field.Name()))) {
            continue;
        }
        field.Json()->Read(field.Address(self), *value, *this);
        Leave();
    }
}

} // namespace Engine
