#pragma once

#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/reflect/StoredName.h"
#include "runtime/Utility/HostedSingleton.h"

#include <queue>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Engine {
template <class T>
class TypeBuilder;
} // namespace Engine

namespace Quelmar {

/// Reusable scene objects, kept in groups named after their templates, oldest first. A pooled
/// object is inactive and without parent; it is handed out again as it was stored. Lives on the
/// current logic controller's object (`Instance()`); destroying the pool destroys every object it
/// still holds. Main thread only.
class SceneObjectPool : public HostedSingleton<SceneObjectPool> {
public:
    /// The oldest pooled object of the group named like `objectTemplate`, or a new copy of the
    /// template (`Engine::Instantiate`) when the group is missing or empty, or when that oldest
    /// object was destroyed meanwhile (it is dropped then).
    Engine::SceneObject& Create(const Engine::SceneObject& objectTemplate);
    /// The same, then placed at the world `position` and `rotation`.
    Engine::SceneObject& Create(const Engine::SceneObject& objectTemplate,
                                const Engine::Vector3& position,
                                const Engine::Quaternion& rotation);
    /// The same, then attached to `parent` keeping its world pose (null: stays a root).
    Engine::SceneObject& Create(const Engine::SceneObject& objectTemplate,
                                const Engine::Vector3& position, const Engine::Quaternion& rotation,
                                Engine::Transform* parent);

    /// Deactivates `object`, detaches it from its parent and queues it at the end of the group
    /// (made when missing). The object is not destroyed.
    void Destroy(const std::string& groupName, Engine::SceneObject& object);

    /// Destroys (at the end of the frame) every object pooled in the group and forgets it.
    void Clear(std::string_view groupName);
    /// Destroys every pooled object of every group and forgets all groups.
    void Clear();

    static constexpr Engine::StoredName<SceneObjectPool> STORED_NAME{"Quelmar.SceneObjectPool"};
    static void Describe(Engine::TypeBuilder<SceneObjectPool>& t);

protected:
    void HandleDestroyed() override;

private:
    static void DestroyAll(std::queue<Engine::Ref<Engine::SceneObject>>& pooled);

    std::unordered_map<std::string, std::queue<Engine::Ref<Engine::SceneObject>>> _poolCache;
};

} // namespace Quelmar
