#pragma once

#include "engine/json/JsonError.h"
#include "engine/json/JsonProblem.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

class JsonObjectResolver;
class TypeInfo;
class TypeRegistry;

/// The state of one JSON application: the registry that describes nested records, where in the
/// input it is, and the problems found so far. Made by `JsonApply`; the field codecs use it.
class JsonReader {
public:
    JsonReader(const TypeRegistry& registry, std::vector<JsonProblem>& problems)
        : _registry(registry)
        , _problems(problems) {}
    JsonReader(const JsonReader&) = delete;
    JsonReader& operator=(const JsonReader&) = delete;

    const TypeRegistry& Registry() const { return _registry; }

    /// Resolves references to engine objects (null: references cannot be read here).
    JsonObjectResolver* Resolver() const { return _resolver; }
    void SetResolver(JsonObjectResolver* resolver) { _resolver = resolver; }

    /// Records a problem at the current path.
    void Problem(std::string_view message);
    std::size_t ProblemCount() const { return _problems.size(); }

    /// How many of the problems belong to reference elements of lists that were read as null:
    /// those leave every list around them standing, where any other problem refuses its list.
    std::size_t NulledElementProblemCount() const { return _nulledElementProblems; }
    void CountNulledElementProblems(std::size_t count) { _nulledElementProblems += count; }

    /// Steps into a field or a list element. Returns false and records a problem instead when
    /// that would nest deeper than `JsonMaxDepth`; every true return is paired with `Leave`.
    bool Enter(std::string_view field);
    bool Enter(std::size_t index);
    void Leave() { --_depth; }

    /// Applies `json` (an object) onto the serialized fields of `type` at `self` (the address of
    /// an object of exactly that type), base fields first. Missing keys leave their fields;
    /// keys that name no serialized field are ignored.
    void ApplyRecord(void* self, const TypeInfo& type, const nlohmann::ordered_json& json);

    /// One top-level member of a record's JSON object, read without building the whole object
    /// (JsonMember.h).
    struct Member;
    /// As `ApplyRecord`, over the members of the object instead of the object itself (a name
    /// appears at most once).
    void ApplyRecord(void* self, const TypeInfo& type, const std::vector<Member>& members);

    /// The current path, as problems report it.
    std::string Path() const;

private:
    struct Step {
        std::string_view field;
        std::size_t index;
        bool isIndex;
    };

    bool Push(Step step);
    // Applies the fields of `type` and its bases, base fields first, taking each field's value
    // from `find` (the JSON of a field name, or null).
    template <class Find>
    void ApplyFields(void* self, const TypeInfo& type, const Find& find);

    const TypeRegistry& _registry;
    std::vector<JsonProblem>& _problems;
    JsonObjectResolver* _resolver = nullptr;
    std::size_t _nulledElementProblems = 0;
    std::array<Step, JsonMaxDepth> _steps{};
    std::size_t _depth = 0;
};

} // namespace Engine
