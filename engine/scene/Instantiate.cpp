#include "engine/scene/Instantiate.h"

#include "engine/core/SceneObject.h"
#include "engine/json/JsonApply.h"
#include "engine/json/JsonObjectResolver.h"
#include "engine/json/JsonSerialized.h"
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

// The JSON writer gives references by name only, which cannot tell two objects of one name
// apart. So each reference field's written value is replaced by {"copyTarget": index} into a
// table of already mapped targets, which the resolver hands back while the fields are applied.
constexpr const char* TARGET_KEY_STR = "copyTarget";

class CopyResolver : public JsonObjectResolver {
public:
    explicit CopyResolver(const std::vector<Object*>& targets)
        : _targets(targets) {}

    Object* Resolve(const Json& reference, std::string& error) override {
        if (reference.is_object() && reference.size() == 1) {
            if (auto it = reference.find(TARGET_KEY_STR);
                it != reference.end() && it->is_number_unsigned() &&
                it->get<std::size_t>() < _targets.size()) {
                return _targets[it->get<std::size_t>()];
            }
        }
        error = "a reference inside a list or a record is not copied";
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
    SceneObject& CopyObject(const SceneObject& original, Transform* parent, bool root) {
        // Taken first: the copy may be going under the original itself.
        std::vector<Transform*> children = original.GetTransform().Children();
        SceneObject& copy = SceneObject::Create(original.GetName(), parent);
        copy.SetActive(!root && original.ActiveSelf());
        copy.SetLayer(original.GetLayer());
        copy.SetTag(original.GetTag());
        const Transform& from = original.GetTransform();
        Transform& to = copy.GetTransform();
        to.SetLocalPosition(from.LocalPosition());
        to.SetLocalRotation(from.LocalRotation());
        to.SetLocalScale(from.LocalScale());
        _copies[&original] = &copy;
        _copies[&from] = &to;

        for (const auto& component : original.Components()) {
            if (component->IsDestroyed() || dynamic_cast<const Transform*>(component.get())) {
                continue;
            }
            CopyComponent(*component, copy);
        }
        for (Transform* child : children) {
            CopyObject(child->GetSceneObject(), &to, false);
        }
        return copy;
    }

    void ApplyFields() {
        for (const PendingFields& pending : _pending) {
            Component* copy = pending.copy.Get();
            if (copy == nullptr) {
                continue; // destroyed by a hook meanwhile
            }
            // Read only: FromObject takes a mutable object but the original is not written.
            auto* original = const_cast<Component*>(pending.original);
            Json fields = JsonWrite(pending.type->FromObject(original), *pending.type);
            std::vector<Object*> targets;
            RewriteReferences(pending.type->FromObject(original), *pending.type, fields, targets);
            CopyResolver resolver(targets);
            auto problems =
                JsonApply(fields, pending.type->FromObject(copy), *pending.type, resolver);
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
        _copies[&original] = component;
        _pending.push_back(PendingFields{&original, Ref<Component>(component), type});
    }

    // Replaces the written value of every reference field (base fields too) with a target token.
    void RewriteReferences(void* self, const TypeInfo& type, Json& fields,
                           std::vector<Object*>& targets) {
        if (const TypeInfo* base = type.Base()) {
            RewriteReferences(type.Upcast(self, *base), *base, fields, targets);
        }
        for (const FieldInfo& field : type.OwnFields()) {
            if (!IsSerialized(field) || field.Type().Kind != ValueKind::Object || !field.CanGet()) {
                continue;
            }
            Object* target = field.Get(self).ObjectPointer();
            if (target == nullptr) {
                fields[field.Name()] = nullptr;
                continue;
            }
            auto copied = _copies.find(target);
            targets.push_back(copied != _copies.end() ? copied->second : target);
            fields[field.Name()] = Json{{TARGET_KEY_STR, targets.size() - 1}};
        }
    }

    const TypeRegistry& _registry;
    std::unordered_map<const Object*, Object*> _copies;
    std::vector<PendingFields> _pending;
};

SceneObject& Copy(const SceneObject& original, Transform* parent,
                  std::optional<std::pair<Vector3, Quaternion>> pose,
                  const TypeRegistry& registry) {
    Copier copier(registry);
    SceneObject& copy = copier.CopyObject(original, parent, true);
    if (pose) {
        copy.GetTransform().SetPositionAndRotation(pose->first, pose->second);
    }
    copier.ApplyFields();
    copy.SetActive(original.ActiveSelf());
    return copy;
}

} // namespace

SceneObject& Instantiate(const SceneObject& original) {
    return Copy(original, nullptr, std::nullopt, TypeRegistry::Global());
}

SceneObject& Instantiate(const SceneObject& original, const TypeRegistry& registry) {
    return Copy(original, nullptr, std::nullopt, registry);
}

SceneObject& Instantiate(const SceneObject& original, const Vector3& position,
                         const Quaternion& rotation) {
    return Copy(original, nullptr, std::pair{position, rotation}, TypeRegistry::Global());
}

SceneObject& Instantiate(const SceneObject& original, const Vector3& position,
                         const Quaternion& rotation, const TypeRegistry& registry) {
    return Copy(original, nullptr, std::pair{position, rotation}, registry);
}

SceneObject& Instantiate(const SceneObject& original, Transform* parent) {
    return Copy(original, parent, std::nullopt, TypeRegistry::Global());
}

SceneObject& Instantiate(const SceneObject& original, Transform* parent,
                         const TypeRegistry& registry) {
    return Copy(original, parent, std::nullopt, registry);
}

} // namespace Engine
