/*
 * Finds which objects the components of some scenes refer to by serializing those components and
 * discarding the JSON: the writer hands over each reference it meets, and the target's address
 * goes into a set. Construction walks the scene trees once and fills the set, and Uses only
 * queries it. The set is a snapshot of raw addresses, so it neither follows later changes to
 * fields nor keeps a target alive.
 */
#include "engine/scene/SceneReferences.h"

#include "engine/assets/AssetParts.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/json/JsonReferenceWriter.h"
#include "engine/json/JsonWrite.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/TemplateAsset.h"

namespace Engine {

namespace {

// Writing a component's fields visits every reference it holds; only the targets are kept.
class TargetCollector : public JsonReferenceWriter {
public:
    explicit TargetCollector(std::unordered_set<const Object*>& targets)
        : _targets(targets) {}

    // The target is recorded but not walked into; the null merely fills a slot in JSON that is
    // thrown away.
    void Write(const Object& object, nlohmann::ordered_json& out) override {
        _targets.insert(&object);
        out = nullptr;
    }

private:
    std::unordered_set<const Object*>& _targets;
};

// Depth-first over the object and its descendants. Destroyed components are skipped, so what they
// still refer to does not count as used.
void Collect(const SceneObject& object, const TypeRegistry& registry, TargetCollector& collector) {
    for (const auto& component : object.Components()) {
        if (component->IsDestroyed()) {
            continue;
        }
        if (const TypeInfo* type = registry.TypeOf(*component)) {
            // Read only: FromObject takes a mutable object, and writing changes nothing.
            JsonWrite(type->FromObject(const_cast<Component*>(component.get())), *type, collector);
        }
    }
    for (const Transform* child : object.GetTransform().Children()) {
        Collect(child->GetSceneObject(), registry, collector);
    }
}

} // namespace

SceneReferences::SceneReferences(const SceneManager& scenes, const TypeRegistry& registry)
    : SceneReferences(scenes.HeldScenes(), registry) {}

SceneReferences::SceneReferences(const std::vector<const Scene*>& scenes,
                                 const TypeRegistry& registry) {
    TargetCollector collector(_targets);
    for (const Scene* scene : scenes) {
        for (const SceneObject* root : scene->GetRootGameObjects()) {
            Collect(*root, registry, collector);
        }
    }
}

// The set lookups come first because the last test scans the targets. That scan dereferences them,
// so they must still exist when this is called.
bool SceneReferences::Uses(const Object& asset) const {
    if (_targets.contains(&asset)) {
        return true;
    }
    if (const auto* copied = dynamic_cast<const TemplateAsset*>(&asset)) {
        return _targets.contains(&copied->Root());
    }
    if (const auto* holder = dynamic_cast<const AssetParts*>(&asset)) {
        for (const Object* target : _targets) {
            if (holder->HoldsPart(*target)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace Engine
