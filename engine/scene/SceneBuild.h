#pragma once

// The object builder and reference resolver shared by scene files and templates.

#include "engine/json/JsonObjectResolver.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

class Component;
class JsonView;
class Object;
class Scene;
class SceneObject;
class Transform;
class TypeInfo;
class TypeRegistry;
struct JsonProblem;
struct TemplateReading;

namespace SceneBuild {

using FindAsset = std::function<Object*(std::string_view name)>;

/// Resolves {"scene": path}, {"scene": path, "component": name[, "library": lib]} and
/// {"asset": name}. Paths start at `roots` (taken when the first path is resolved: nothing
/// renames or reorders objects while a file loads). A template asset resolves to its root; one
/// of the templates in `nesting` (null for scenes) is still being read and resolves to nothing.
class Resolver : public JsonObjectResolver {
public:
    Resolver(std::vector<SceneObject*> roots, const TypeRegistry& registry, FindAsset findAsset,
             const TemplateReading* nesting);
    ~Resolver() override;

    Object* Resolve(const nlohmann::ordered_json& reference, std::string& error) override;

private:
    SceneObject* FindByPath(std::string_view path);
    Object* FindComponent(SceneObject& object, const std::string& path,
                          const std::string& className, const std::string& library,
                          std::string& error) const;

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>()(name);
        }
    };

    std::vector<SceneObject*> _rootList;
    const TypeRegistry& _registry;
    FindAsset _findAsset;
    const TemplateReading* _nesting;
    bool _rootsIndexed = false;
    std::unordered_map<std::string, std::vector<SceneObject*>, NameHash, std::equal_to<>> _roots;
};

/// Builds the objects of one file into `scene`. Every object (with its components) is one item
/// with its own problems: one log line names the file and each problem's path, and the object
/// either loads without the members that were wrong or, when its name or its whole entry is
/// wrong, is refused with its subtree. Fields wait for `ApplyFields`, once every object exists.
class Builder {
public:
    /// `nesting` (null for scenes) holds the templates being read, against self-nesting.
    Builder(const TypeRegistry& registry, Scene& scene, std::string file, FindAsset findAsset,
            TemplateReading* nesting);
    ~Builder();

    /// The object built from `json` (under `parent` when given), or null when it was refused.
    SceneObject* BuildObject(const nlohmann::ordered_json& json, const std::string& jsonPath,
                             Transform* parent, const std::string& parentPath);

    void ApplyFields(Resolver& resolver);

private:
    struct PendingFields;

    void LogProblems(std::vector<JsonProblem>& problems) const;
    SceneObject* BuildObject(const JsonView& json, std::vector<JsonProblem>& problems,
                             Transform* parent, const std::string& parentPath);
    SceneObject* BuildCopy(const JsonView& json, const std::string& templateName,
                           Transform* parent);
    void ReadLook(const JsonView& json, SceneObject& object, std::vector<JsonProblem>& problems);
    void BuildComponent(const JsonView& json, SceneObject& object, const std::string& where);

    const TypeRegistry& _registry;
    Scene& _scene;
    std::string _file;
    FindAsset _findAsset;
    TemplateReading* _nesting;
    std::vector<PendingFields> _pending;
};

} // namespace SceneBuild
} // namespace Engine
