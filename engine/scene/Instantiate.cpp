#include "engine/scene/Instantiate.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/json/JsonApply.h"
#include "engine/json/JsonObjectResolver.h"
#include "engine/json/JsonSerialized.h"
#include "engine/json/JsonWrite.h"
#include "engine/log/Debug.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"

#include <charconv>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Engine {

namespace {

using Json = nlohmann::ordered_json;

// The JSON writer gives references by name only, which cannot tell two objects of one name
// apart. So each reference field's written value is replaced by {"copyTarget": index} into a
// table of already mapped targets, which the resolver hands back while the fields are applied.
// References deeper down (in lists and records) are reached by naming every object of the
// copied tree after its index for the time of the writing: those names come back as the copies.
constexpr const char* TARGET_KEY_STR = "copyTarget";
constexpr char COPY_MARK = '\x1f';

class CopyResolver : public JsonObjectResolver {
public:
    CopyResolver(const std::vector<Object*>& targets, const std::vector<Object*>& copies)
        : _targets(targets)
        , _copies(copies) {}

    Object* Resolve(const Json& reference, std::string& error) override {
        if (reference.is_object() && reference.size() == 1) {
            if (auto it = reference.find(TARGET_KEY_STR);
                it != reference.end() && it->is_number_unsigned() &&
                it->get<std::size_t>() < _targets.size()) {
                return _targets[it->get<std::size_t>()];
            }
        }
        if (reference.is_string()) {
            const std::string& name = reference.get_ref<const std::string&>();
            std::size_t index = 0;
            if (name.size() > 1 && name.front() == COPY_MARK &&
                std::from_chars(name.data() + 1, name.data() + name.size(), index).ptr ==
                    name.data() + name.size() &&
                index < _copies.size()) {
                return _copies[index];
            }
        }
        error = "a reference inside a list or a record to an object outside the copied tree is "
                "not copied";
        return nullptr;
    }

private:
    const std::vector<Object*>& _targets;
    const std::vector<Object*>& _copies;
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
        // Every component's fields are written before any is applied, while the originals carry
        // their index names; nothing runs in between that could see those names.
        std::vector<Json> written(_pending.size());
        std::vector<std::vector<Object*>> targets(_pending.size());
        {
            IndexNames names(_originals);
            for (std::size_t i = 0; i < _pending.size(); ++i) {
                const PendingFields& pending = _pending[i];
                // Read only: FromObject takes a mutable object but the original is not written.
                auto* original = const_cast<Component*>(pending.original);
                written[i] = JsonWrite(pending.type->FromObject(original), *pending.type);
                RewriteReferences(pending.type->FromObject(original), *pending.type, written[i],
                                  targets[i]);
            }
        }
        for (std::size_t i = 0; i < _pending.size(); ++i) {
            const PendingFields& pending = _pending[i];
            Component* copy = pending.copy.Get();
            if (copy == nullptr) {
                continue; // destroyed by a hook meanwhile
            }
            CopyResolver resolver(targets[i], _copyList);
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

    // Names the originals after their index ("\x1f7") and gives the names back when it goes.
    class IndexNames {
    public:
        explicit IndexNames(const std::vector<Object*>& originals)
            : _originals(originals) {
            _names.reserve(originals.size());
            for (std::size_t i = 0; i < originals.size(); ++i) {
                _names.push_back(originals[i]->GetName());
                std::string token(1, COPY_MARK);
                token += std::to_string(i);
                originals[i]->SetName(std::move(token));
            }
        }
        ~IndexNames() {
            for (std::size_t i = 0; i < _originals.size(); ++i) {
                _originals[i]->SetName(std::move(_names[i]));
            }
        }
        IndexNames(const IndexNames&) = delete;
        IndexNames& operator=(const IndexNames&) = delete;

    private:
        const std::vector<Object*>& _originals;
        std::vector<std::string> _names;
    };

    // Renaming changes only the name, never what the object is or does.
    void Map(const Object& original, Object& copy) {
        _copies[&original] = &copy;
        _originals.push_back(const_cast<Object*>(&original));
        _copyList.push_back(&copy);
    }

    const TypeRegistry& _registry;
    std::unordered_map<const Object*, Object*> _copies;
    // The originals and their copies, by index.
    std::vector<Object*> _originals;
    std::vector<Object*> _copyList;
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
