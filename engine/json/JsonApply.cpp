#include "engine/json/JsonApply.h"

#include "engine/json/JsonParse.h"
#include "engine/json/JsonReader.h"
#include "engine/reflect/TypeInfo.h"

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

std::vector<JsonProblem> JsonApplyText(std::string_view text, void* self, const TypeInfo& type) {
    return JsonApply(JsonParse(text), self, type);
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
