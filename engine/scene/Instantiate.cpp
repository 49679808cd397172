#include "engine/scene/Instantiate.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/json/JsonApply.h"
#include "engine/json/JsonObjectResolver.h"
#include "engine/json/JsonReferenceWriter.h"
#include "engine/json/JsonWrite.h"
#include "engine/log/Debug.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"

#include <optional>
#include <unordered_map>
#include <vector>

namespace Engine {

namespace {

using Json = nlohmann::ordered_json;

// Every reference is written as {"copyTarget": index} into one table of targets (an object of
// the copied tree stands for its copy, any other object for itself), which the resolver hands
// back while the fields are applied: exact at any depth, whatever the objects are called.
constexpr const char* TARGET_KEY_STR = "copyTarget";

class TargetWriter : public JsonReferenceWriter {
public:
    TargetWriter(const std::unordered_map<const Object*, Object*>& copies,
                 std::vector<Object*>& targets)
        : _copies(copies)
        , _targets(targets) {}

    void Write(const Object& object, Json& out) override {
        auto copied = _copies.find(&object);
        // Read only: the table hands the object to a resolver, which gives it to a field.
        _targets.push_back(copied != _copies.end() ? copied->second : const_cast<Object*>(&object));
        out = Json{{TARGET_KEY_STR, _targets.size() - 1}};
    }

private:
    const std::unordered_map<const Object*, Object*>& _copies;
    std::vector<Object*>& _targets;
};

class TargetResolver : public JsonObjectResolver {
public:
    explicit TargetResolver(const std::vector<Object*>& targets)
        : _targets(targets) {}

    Object* Resolve(const Json& reference, std::string& error) override {
        if (reference.is_object() && reference.size() == 1) {
            if (auto it = reference.find(TARGET_KEY_STR);
                it != reference.end() && it->is_number_unsigned() &&
                it->get<std::size_t>() < _targets.size()) {
                return _targets[it->get<std::size_t>()];
            }
        }
        error = "not a reference written by this copy";
        return nullptr;
    }

private:
    const std::vector<Object*>& _targets;
};

// A component made in the first pass, waiting for its fields.
struct PendingFields {
    const Component* original;
    Ref<Component> copy;
    const TypeInfo* type;
};

class Copier {
public:
    explicit Copier(const TypeRegistry& registry)
        : _registry(registry) {}

    // The copy of `original` under `parent` (null: a root of the active scene), without fields.
    // The root is made inactive before anything is added to it, so no behaviour of the copy
    // wakes early; its descendants keep their own flags and wake with it.
    SceneObject& CopyObject(const SceneObject& original, Transform* parent, Scene* scene,
                            bool root) {
        // Taken first: the copy may be going under the original itself.
        std::vector<Transform*> children = original.GetTransform().Children();
        SceneObject& copy = parent == nullptr && scene != nullptr
                                ? scene->CreateObject(original.GetName())
                                : SceneObject::Create(original.GetName(), parent);
        copy.SetActive(!root && original.ActiveSelf());
        copy.SetLayer(original.GetLayer());
        copy.SetTag(original.GetTag());
        const Transform& from = original.GetTransform();
        Transform& to = copy.GetTransform();
        to.SetLocalPosition(from.LocalPosition());
        to.SetLocalRotation(from.LocalRotation());
        to.SetLocalScale(from.LocalScale());
        Map(original, copy);
        Map(from, to);

        for (const auto& component : original.Components()) {
            if (component->IsDestroyed() || dynamic_cast<const Transform*>(component.get())) {
                continue;
            }
            CopyComponent(*component, copy);
        }
        for (Transform* child : children) {
            CopyObject(child->GetSceneObject(), &to, nullptr, false);
        }
        return copy;
    }

    void ApplyFields() {
        // Every component's fields are written before any is applied, so each reads the
        // originals as they were.
        std::vector<Json> written(_pending.size());
        std::vector<Object*> targets;
        TargetWriter references(_copies, targets);
        for (std::size_t i = 0; i < _pending.size(); ++i) {
            const PendingFields& pending = _pending[i];
            // Read only: FromObject takes a mutable object but the original is not written.
            auto* original = const_cast<Component*>(pending.original);
            written[i] = JsonWrite(pending.type->FromObject(original), *pending.type, references);
        }
        TargetResolver resolver(targets);
        for (std::size_t i = 0; i < _pending.size(); ++i) {
            const PendingFields& pending = _pending[i];
            Component* copy = pending.copy.Get();
            if (copy == nullptr) {
                continue; // destroyed by a hook meanwhile
            }
            auto problems =
                JsonApply(written[i], pending.type->FromObject(copy), *pending.type, resolver);
            if (!problems.empty()) {
                Debug::LogError("[Instantiate]: " + copy->GetSceneObject().GetName() + " " +
                                pending.type->FullName() + ": " + JsonProblemsText(problems));
            }
        }
    }

private:
    void CopyComponent(const Component& original, SceneObject& copy) {
        const TypeInfo* type = _registry.TypeOf(original);
        std::unique_ptr<Object> made = type != nullptr ? type->CreateObject() : nullptr;
        auto* component = dynamic_cast<Component*>(made.get());
        if (component == nullptr) {
            Debug::LogError("[Instantiate]: " + original.GetSceneObject().GetName() +
                            ": a component of the unregistered class " +
                            CppTypeName(typeid(original)) + " is not copied");
            return;
        }
        made.release();
        copy.AddComponent(std::unique_ptr<Component>(component));
        if (auto* behaviour = dynamic_cast<Behaviour*>(component)) {
            behaviour->SetEnabled(dynamic_cast<const Behaviour&>(original).IsEnabled());
        }
        Map(original, *component);
        _pending.push_back(PendingFields{&original, Ref<Component>(component), type});
    }

    void Map(const Object& original, Object& copy) { _copies[&original] = &copy; }

    const TypeRegistry& _registry;
    std::unordered_map<const Object*, Object*> _copies;
    std::vector<PendingFields> _pending;
};

SceneObject& Copy(const SceneObject& original, Transform* parent, Scene* scene,
                  std::optional<std::pair<Vector3, Quaternion>> pose,
                  const TypeRegistry& registry) {
    Copier copier(registry);
    SceneObject& copy = copier.CopyObject(original, parent, scene, true);
    if (pose) {
        copy.GetTransform().SetPositionAndRotation(pose->first, pose->second);
    }
    copier.ApplyFields();
    copy.SetActive(original.ActiveSelf());
    return copy;
}

} // namespace

SceneObject& Instantiate(const SceneObject& original) {
    return Copy(original, nullptr, nullptr, std::nullopt, TypeRegistry::Global());
}

SceneObject& Instantiate(const SceneObject& original, const TypeRegistry& registry) {
    return Copy(original, nullptr, nullptr, std::nullopt, registry);
}

SceneObject& Instantiate(const SceneObject& original, const Vector3& position,
                         const Quaternion& rotation) {
    return Copy(original, nullptr, nullptr, std::pair{position, rotation}, TypeRegistry::Global());
}

SceneObject& Instantiate(const SceneObject& original, const Vector3& position,
                         const Quaternion& rotation, const TypeRegistry& registry) {
    return Copy(original, nullptr, nullptr, std::pair{position, rotation}, registry);
}

SceneObject& Instantiate(const SceneObject& original, Transform* parent) {
    return Copy(original, parent, nullptr, std::nullopt, TypeRegistry::Global());
}

SceneObject& Instantiate(const SceneObject& original, Transform* parent,
                         const TypeRegistry& registry) {
    return Copy(original, parent, nullptr, std::nullopt, registry);
}

SceneObject& Instantiate(const SceneObject& original, Scene& scene, const TypeRegistry& registry) {
    return Copy(original, nullptr, &scene, std::nullopt, registry);
}

} // namespace Engine
