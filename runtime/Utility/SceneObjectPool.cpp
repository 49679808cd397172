/*
 * Keeps deactivated scene objects in queues by group name and hands them out again in place of new
 * instances. Destroy fills a group and Create takes from its front, so an object is reused only if
 * it was queued under the name of the template asked for. The longer Create overloads build on the
 * shortest one, and both Clear methods empty their queues through DestroyAll.
 */
#include "runtime/Utility/SceneObjectPool.h"

#include "engine/describe/TypeBuilder.h"
#include "engine/scene/Instantiate.h"

namespace Quelmar {

Engine::SceneObject& SceneObjectPool::Create(const Engine::SceneObject& objectTemplate) {
    auto group = _poolCache.find(objectTemplate.GetName());
    if (group != _poolCache.end() && !group->second.empty()) {
        // The reference is copied out first because pop destroys the element that front refers to.
        Engine::Ref<Engine::SceneObject> oldest = group->second.front();
        group->second.pop();
        // A null here drops one entry only: the call then instantiates, even if live objects wait
        // behind it.
        if (Engine::SceneObject* object = oldest.Get()) {
            return *object;
        }
    }
    return Engine::Instantiate(objectTemplate);
}

Engine::SceneObject& SceneObjectPool::Create(const Engine::SceneObject& objectTemplate,
                                             const Engine::Vector3& position,
                                             const Engine::Quaternion& rotation) {
    Engine::SceneObject& object = Create(objectTemplate);
    object.GetTransform().SetPositionAndRotation(position, rotation);
    return object;
}

Engine::SceneObject& SceneObjectPool::Create(const Engine::SceneObject& objectTemplate,
                                             const Engine::Vector3& position,
                                             const Engine::Quaternion& rotation,
                                             Engine::Transform* parent) {
    Engine::SceneObject& object = Create(objectTemplate, position, rotation);
    object.GetTransform().SetParent(parent);
    return object;
}

void SceneObjectPool::Destroy(const std::string& groupName, Engine::SceneObject& object) {
    object.SetActive(false);
    object.GetTransform().SetParent(nullptr);
    // An object may be queued only once per hand-out, as two entries would give it to two callers.
    _poolCache[groupName].emplace(&object);
}

void SceneObjectPool::Clear(std::string_view groupName) {
    auto group = _poolCache.find(std::string(groupName));
    if (group == _poolCache.end()) {
        return;
    }
    // This must precede the erase, which discards the references needed to reach the objects.
    DestroyAll(group->second);
    _poolCache.erase(group);
}

void SceneObjectPool::Clear() {
    for (auto& [name, pooled] : _poolCache) {
        DestroyAll(pooled);
    }
    _poolCache.clear();
}

void SceneObjectPool::DestroyAll(std::queue<Engine::Ref<Engine::SceneObject>>& pooled) {
    for (; !pooled.empty(); pooled.pop()) {
        Engine::Object::Destroy(pooled.front().Get()); // a dead one is null: nothing to do
    }
}

void SceneObjectPool::HandleDestroyed() {
    HostedSingleton::HandleDestroyed();
    // Pooled objects have no parent, so destroying the pool's own object would not take them
    // along.
    Clear();
}

void SceneObjectPool::Describe(Engine::TypeBuilder<SceneObjectPool>&) {}

} // namespace Quelmar
