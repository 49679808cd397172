#include "engine/scene/SceneFile.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/json/JsonApply.h"
#include "engine/json/JsonObjectResolver.h"
#include "engine/json/JsonParse.h"
#include "engine/log/Debug.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"

#include <fstream>
#include <sstream>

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
        if (reference.is_object() && reference.size() == 1) {
            if (auto it = reference.find("scene"); it != reference.end() && it->is_string()) {
                const std::string& path = it->get_ref<const std::string&>();
                if (SceneObject* object = _scene.FindByPath(path)) {
                    return object;
                }
                error = "no object at the path '" + path + "'";
                return nullptr;
            }
            if (auto it = reference.find("asset"); it != reference.end() && it->is_string()) {
                const std::string& name = it->get_ref<const std::string&>();
                if (Object* asset = _assets.Find(name)) {
                    return asset;
                }
                error = "no asset called '" + name + "'";
                return nullptr;
            }
        }
        error = "a reference is {\"scene\": path} or {\"asset\": name}";
        return nullptr;
    }

private:
    Scene& _scene;
    AssetDatabase& _assets;
};

bool IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

template <class T>
bool ReadStruct(const Json& object, const char* key, T& out, const TypeRegistry& registry,
                const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) {
        return false;
    }
    const TypeInfo* type = registry.Find<T>();
    if (type == nullptr) {
        Debug::LogError("[Scene]: " + where + ": the engine types are not registered");
        return false;
    }
    auto problems = JsonApply(*it, &out, *type);
    if (!problems.empty()) {
        Debug::LogError("[Scene]: " + where + "." + key + ": " + JsonProblemsText(problems));
        return false;
    }
    return true;
}

class Builder {
public:
    Builder(const TypeRegistry& registry, Scene& scene)
        : _registry(registry)
        , _scene(scene) {}

    void BuildObject(const Json& json, Transform* parent, const std::string& parentPath) {
        if (!json.is_object()) {
            Debug::LogError("[Scene]: " + _scene.GetName() + ": an object entry is not an object");
            return;
        }
        std::string name = json.value("name", std::string("Object"));
        std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        std::string where = _scene.GetName() + ":" + path;

        SceneObject& object = _scene.CreateObject(name);
        if (parent != nullptr) {
            object.GetTransform().SetParent(parent, false);
        }
        if (auto it = json.find("layer"); it != json.end() && it->is_number_integer()) {
            object.SetLayer(it->get<int>());
        }
        if (auto it = json.find("tag"); it != json.end() && it->is_string()) {
            object.SetTag(it->get<std::string>());
        }
        Transform& transform = object.GetTransform();
        Vector3 v;
        if (ReadStruct(json, "position", v, _registry, where)) {
            transform.SetLocalPosition(v);
        }
        if (ReadStruct(json, "rotation", v, _registry, where)) {
            transform.SetLocalEulerAngles(v);
        }
        if (ReadStruct(json, "scale", v, _registry, where)) {
            transform.SetLocalScale(v);
        }
        if (auto it = json.find("active"); it != json.end() && it->is_boolean()) {
            object.SetActive(it->get<bool>());
        }
        if (auto it = json.find("components"); it != json.end() && it->is_array()) {
            for (const Json& component : *it) {
                BuildComponent(component, object, where);
            }
        }
        if (auto it = json.find("children"); it != json.end() && it->is_array()) {
            for (const Json& child : *it) {
                BuildObject(child, &transform, path);
            }
        }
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
    void BuildComponent(const Json& json, SceneObject& object, const std::string& where) {
        if (!json.is_object() || !json.contains("type") || !json["type"].is_string()) {
            Debug::LogError("[Scene]: " + where + ": a component entry needs a \"type\"");
            return;
        }
        std::string typeName = json["type"];
        std::string library = json.value("library", std::string());
        const TypeInfo* type = _registry.Find(library, typeName);
        std::unique_ptr<Object> made = type != nullptr ? type->CreateObject() : nullptr;
        auto* component = dynamic_cast<Component*>(made.get());
        if (component == nullptr) {
            Debug::LogError("[Scene]: " + where + ": no component class '" + typeName +
                            "' in the library '" + library + "'");
            return;
        }
        made.release();
        object.AddComponent(std::unique_ptr<Component>(component));
        if (auto* behaviour = dynamic_cast<Behaviour*>(component)) {
            if (auto it = json.find("enabled"); it != json.end() && it->is_boolean()) {
                behaviour->SetEnabled(it->get<bool>());
            }
        }
        if (auto it = json.find("fields"); it != json.end()) {
            _pending.push_back(
                PendingFields{Ref<Component>(component), type, &*it, where + " " + typeName});
        }
    }

    const TypeRegistry& _registry;
    Scene& _scene;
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
    std::filesystem::path file = _folder / (std::string(name) + ".scene.json");
    std::error_code error;
    auto size = std::filesystem::file_size(file, error);
    if (error || !std::filesystem::is_regular_file(file)) {
        return false; // no such scene; the scene manager says so
    }
    if (size > kMaxSceneFileBytes) {
        Debug::LogError("[Scene]: " + file.string() + " is too large");
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    Json json;
    try {
        json = JsonParse(text.str());
    } catch (const std::exception& parseError) {
        Debug::LogError("[Scene]: " + file.string() + ": " + parseError.what());
        return false;
    }
    if (!json.is_object() || !json.contains("objects") || !json["objects"].is_array()) {
        Debug::LogError("[Scene]: " + file.string() + " has no \"objects\" list");
        return false;
    }
    Builder builder(_registry, scene);
    for (const Json& object : json["objects"]) {
        builder.BuildObject(object, nullptr, "");
    }
    Resolver resolver(scene, _assets);
    builder.ApplyFields(resolver);
    return true;
}

} // namespace Engine
