#include "engine/json/JsonReader.h"

#include "engine/json/JsonCodec.h"
#include "engine/reflect/TypeInfo.h"

#include <algorithm>

namespace Engine {

void JsonReader::Problem(std::string_view message) {
    _problems.push_back(JsonProblem{Path(), std::string(message)});
}

bool JsonReader::Push(Step step) {
    if (_depth >= _steps.size()) {
        Problem("nested deeper than " + std::to_string(JsonMaxDepth) + " levels");
        return false;
    }
    _steps[_depth++] = step;
    return true;
}

bool JsonReader::Enter(std::string_view field) {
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
            if (!path.empty()) {
                path += '.';
            }
            path += step.field;
        }
    }
    return path;
}

void JsonReader::ApplyRecord(void* self, const TypeInfo& type, const nlohmann::ordered_json& json) {
    if (const TypeInfo* base = type.Base()) {
        ApplyRecord(type.Upcast(self, *base), *base, json);
    }
    for (const FieldInfo& field : type.OwnFields()) {
        // The key first: a record's JSON usually names few of its fields, and whether a field
        // is serialized can take a registry lookup.
        auto value = json.find(field.Name());
        if (value == json.end() || !field.IsSerialized()) {
            continue;
        }
        if (!Enter(std::string_view(field.Name()))) {
            continue;
        }
        field.Json()->Read(field.Address(self), *value, *this);
        Leave();
    }
}

void JsonReader::ApplyRecord(void* self, const TypeInfo& type, const std::vector<Member>& members) {
    if (const TypeInfo* base = type.Base()) {
        ApplyRecord(type.Upcast(self, *base), *base, members);
    }
    for (const FieldInfo& field : type.OwnFields()) {
        auto member = std::find_if(members.begin(), members.end(),
                                   [&field](const Member& m) { return m.Name == field.Name(); });
        if (member == members.end() || !field.IsSerialized()) {
            continue;
        }
        if (!Enter(std::string_view(field.Name()))) {
            continue;
        }
        field.Json()->Read(field.Address(self), member->Value, *this);
        Leave();
    }
}

} // namespace Engine
