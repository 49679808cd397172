#include "engine/scene/SceneFile.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/json/JsonApply.h"
#include "engine/json/JsonObjectResolver.h"
#include "engine/json/JsonParse.h"
#include "engine/json/JsonView.h"
#include "engine/log/Debug.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/storage/ContentFile.h"

#include <functional>
#include <limits>
#include <unordered_map>

namespace Engine {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::uintmax_t kMaxSceneFileBytes = 64u << 20;

// A component made in the first pass, waiting for its fields.
struct PendingFields {
    Ref<Component> component;
    const TypeInfo* type;
    const Json* fields;
    std::string where;
};

class Resolver : public JsonObjectResolver {
public:
    Resolver(Scene& scene, AssetDatabase& assets)
        : _scene(scene)
        , _assets(assets) {}

    Object* Resolve(const Json& reference, std::string& error) override {
        std::vector<JsonProblem> problems;
        JsonView view(reference, problems);
        if (view.IsObject() && view.Size() == 1) {
            if (std::optional<std::string> path = view.Text("scene")) {
                if (SceneObject* object = FindByPath(*path)) {
                    return object;
                }
                error = "no object at the path '" + *path + "'";
                return nullptr;
            }
            if (std::optional<std::string> name = view.Text("asset")) {
                if (Object* asset = _assets.Find(*name)) {
                    return asset;
                }
                error = "no asset called '" + *name + "'";
                return nullptr;
            }
        }
        error = "a reference is {\"scene\": path} or {\"asset\": name}";
        if (!problems.empty()) {
            error += " (" + JsonProblemsText(problems) + ")";
        }
        return nullptr;
    }

private:
    // `Scene::FindByPath`, with the roots by name: it walks every root, which made a scene whose
    // objects refer to each other quadratic. Nothing renames or reorders objects while a scene
    // loads, so the index holds until the load ends.
    SceneObject* FindByPath(std::string_view path) {
        if (!_rootsIndexed) {
            for (SceneObject* root : _scene.GetRootGameObjects()) {
                _roots[root->GetName()].push_back(root);
            }
            _rootsIndexed = true;
        }
        const std::size_t slash = path.find('/');
        auto named = _roots.find(path.substr(0, slash));
        if (named == _roots.end()) {
            return nullptr;
        }
        for (SceneObject* root : named->second) {
            if (slash == std::string_view::npos) {
                return root;
            }
            if (Transform* found = root->GetTransform().Find(path.substr(slash + 1))) {
                return &found->GetSceneObject();
            }
        }
        return nullptr;
    }

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>()(name);
        }
    };

    Scene& _scene;
    AssetDatabase& _assets;
    bool _rootsIndexed = false;
    std::unordered_map<std::string, std::vector<SceneObject*>, NameHash, std::equal_to<>> _roots;
};

bool IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

// Reads the record at `key` (a vector, say) through the registry's JSON mapping; its problems
// join the object's, under the member's path.
template <class T>
bool ReadStruct(const JsonView& object, const char* key, T& out, const TypeRegistry& registry,
                std::vector<JsonProblem>& problems) {
    std::optional<JsonView> member = object.Member(key);
    if (!member) {
        return false;
    }
    const TypeInfo* type = registry.Find<T>();
    if (type == nullptr) {
        member->Problem("the engine types are not registered");
        return false;
    }
    std::vector<JsonProblem> found = JsonApply(member->Value(), &out, *type);
    for (JsonProblem& problem : found) {
        problems.push_back(
            JsonProblem{problem.Path.empty() ? member->Path() : member->Path() + "." + problem.Path,
                        std::move(problem.Message)});
    }
    return found.empty();
}

// Builds the objects of one file. Every object (with its components) is one item with its own
// problems: one log line names the file and each problem's path, and the object either loads
// without the members that were wrong (activity, layer, tag, pose, component flags) or, when
// its name or its whole entry is wrong, is refused with its subtree.
class Builder {
public:
    Builder(const TypeRegistry& registry, Scene& scene, std::string file)
        : _registry(registry)
        , _scene(scene)
        , _file(std::move(file)) {}

    void BuildObject(const Json& json, const std::string& jsonPath, Transform* parent,
                     const std::string& parentPath) {
        std::vector<JsonProblem> problems;
        JsonView view(json, problems, jsonPath);
        BuildObject(view, problems, parent, parentPath);
        LogProblems(problems);
    }

    void ApplyFields(Resolver& resolver) {
        for (const PendingFields& pending : _pending) {
            Component* component = pending.component.Get();
            if (component == nullptr) {
                continue;
            }
            auto problems = JsonApply(*pending.fields, pending.type->FromObject(component),
                                      *pending.type, resolver);
            if (!problems.empty()) {
                Debug::LogError("[Scene]: " + pending.where + ": " + JsonProblemsText(problems));
            }
        }
    }

private:
    void LogProblems(std::vector<JsonProblem>& problems) const {
        if (!problems.empty()) {
            Debug::LogError("[Scene]: " + _file + ": " + JsonProblemsText(problems));
            problems.clear();
        }
    }

    void BuildObject(const JsonView& json, std::vector<JsonProblem>& problems, Transform* parent,
                     const std::string& parentPath) {
        if (!json.ExpectObject()) {
            return;
        }
        std::string name = "Object";
        if (json.Has("name")) {
            std::optional<std::string> given = json.Text("name");
            if (!given) {
                return; // an object without a usable name cannot be referred to: refused
            }
            name = std::move(*given);
        }
        std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        std::string where = _scene.GetName() + ":" + path;

        SceneObject& object = _scene.CreateObject(name);
        if (parent != nullptr) {
            object.GetTransform().SetParent(parent, false);
        }
        if (auto layer = json.Integer("layer", std::numeric_limits<int>::min(),
                                      std::numeric_limits<int>::max())) {
            object.SetLayer(static_cast<int>(*layer));
        }
        if (auto tag = json.Text("tag")) {
            object.SetTag(std::move(*tag));
        }
        Transform& transform = object.GetTransform();
        Vector3 v;
        if (ReadStruct(json, "position", v, _registry, problems)) {
            transform.SetLocalPosition(v);
        }
        if (ReadStruct(json, "rotation", v, _registry, problems)) {
            transform.SetLocalEulerAngles(v);
        }
        if (ReadStruct(json, "scale", v, _registry, problems)) {
            transform.SetLocalScale(v);
        }
        if (auto active = json.Bool("active")) {
            object.SetActive(*active);
        }
        if (auto components = json.Array("components")) {
            components->ForEach(
                [&](const JsonView& component) { BuildComponent(component, object, where); });
        }
        std::optional<JsonView> children = json.Array("children");
        LogProblems(problems); // this object's line comes before its children's
        if (children) {
            // Each child is an item of its own, with its own log line.
            for (std::size_t i = 0; i < children->Size(); ++i) {
                JsonView child = children->At(i);
                BuildObject(child.Value(), child.Path(), &transform, path);
            }
        }
    }

    void BuildComponent(const JsonView& json, SceneObject& object, const std::string& where) {
        if (!json.ExpectObject()) {
            return;
        }
        std::optional<std::string> typeName = json.RequireText("type");
        const std::size_t problemsBefore = json.ProblemCount();
        std::optional<std::string> library = json.Text("library");
        if (!typeName || json.ProblemCount() != problemsBefore) {
            return; // the problems say why
        }
        const std::string libraryName = library.value_or(std::string());
        const TypeInfo* type = _registry.Find(libraryName, *typeName);
        std::unique_ptr<Object> made = type != nullptr ? type->CreateObject() : nullptr;
        auto* component = dynamic_cast<Component*>(made.get());
        if (component == nullptr) {
            Debug::LogError("[Scene]: " + where + ": no component class '" + *typeName +
                            "' in the library '" + libraryName + "'");
            return;
        }
        made.release();
        object.AddComponent(std::unique_ptr<Component>(component));
        if (auto enabled = json.Bool("enabled")) {
            if (auto* behaviour = dynamic_cast<Behaviour*>(component)) {
                behaviour->SetEnabled(*enabled);
            }
        }
        if (auto fields = json.Object("fields")) {
            _pending.push_back(PendingFields{Ref<Component>(component), type, &fields->Value(),
                                             where + " " + *typeName});
        }
    }

    const TypeRegistry& _registry;
    Scene& _scene;
    std::string _file;
    std::vector<PendingFields> _pending;
};

} // namespace

SceneFileLoader::SceneFileLoader(const TypeRegistry& registry, AssetDatabase& assets,
                                 std::filesystem::path folder)
    : _registry(registry)
    , _assets(assets)
    , _folder(std::move(folder)) {}

bool SceneFileLoader::Load(std::string_view name, Scene& scene) {
    if (!IsPlainName(name)) {
        Debug::LogError("[Scene]: '" + std::string(name) + "' is not a scene name");
        return false;
    }
    const std::string fileName = std::string(name) + ".scene.json";
    const std::string file = (_folder / fileName).string();
    std::string error;
    std::optional<std::string> text = ReadContentFile(_folder, fileName, kMaxSceneFileBytes, error);
    if (!text) {
        Debug::LogError("[Scene]: " + error);
        return false;
    }
    Json json;
    try {
        json = JsonParse(*text);
    } catch (const JsonError& parseError) {
        Debug::LogError("[Scene]: " + file + ": " + parseError.what());
        return false;
    }
    text.reset(); // the tree holds it now; a large scene need not keep both
    std::vector<JsonProblem> problems;
    JsonView root(json, problems);
    std::optional<JsonView> objects =
        root.ExpectObject() ? root.RequireArray("objects") : std::nullopt;
    if (!objects) {
        Debug::LogError("[Scene]: " + file + ": " + JsonProblemsText(problems));
        return false;
    }
    Builder builder(_registry, scene, file);
    for (std::size_t i = 0; i < objects->Size(); ++i) {
        JsonView object = objects->At(i);
        builder.BuildObject(object.Value(), object.Path(), nullptr, "");
    }
    Resolver resolver(scene, _assets);
    builder.ApplyFields(resolver);
    return true;
}

} // namespace Engine
