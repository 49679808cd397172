#pragma once

#include <cstdint>
#include <string>

namespace Engine {

/// Base of everything the engine makes and can destroy: scene objects, their components, assets.
/// An object has a name, a process-unique instance id and a slot in the liveness table that
/// `Ref<T>` handles check. Objects are owned by the engine structure that made them (a scene owns
/// its scene objects, a scene object its components); everything else points at them through
/// `Ref<T>`.
class Object {
public:
    Object();
    explicit Object(std::string name);
    virtual ~Object();

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& GetName() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    /// Unique for the life of the process; never reused.
    int GetInstanceID() const { return _instanceId; }

    /// True from the moment a destroy took effect (end of frame, or at once for an immediate
    /// destroy) until the C++ object is gone; handles see such an object as dead.
    bool IsDestroyed() const { return _destroyed; }

    /// True between a `Destroy` request and the end of the frame that carries it out.
    bool IsDestroyPending() const { return _destroyPending; }

    /// Slot and generation of this object in the liveness table (used by `Ref<T>`).
    std::uint32_t LivenessSlot() const { return _slot; }
    std::uint32_t LivenessGeneration() const { return _generation; }

    /// Asks for the object's destruction at the end of the current frame (after `delay` scaled
    /// seconds when positive). Repeated requests are harmless. Does nothing for a destroyed object.
    static void Destroy(Object* object, float delay = 0.0f);

    /// Destroys the object now: the same work as a deferred destroy, inside this call.
    static void DestroyImmediate(Object* object);

protected:
    /// Does what destroying means for this kind of object; called once. The default marks the
    /// object dead; owners override it to run hooks and release the C++ object (after which
    /// `this` is gone, so nothing may touch it).
    virtual void OnDestroyNow();

    /// Marks the object dead in the liveness table; `Ref<T>` handles answer false from here on.
    void MarkDestroyed();

private:
    friend class DestroyQueue;
    friend class SceneObject; // marks its components dead with itself

    std::string _name;
    int _instanceId;
    std::uint32_t _slot;
    std::uint32_t _generation;
    bool _destroyed = false;
    bool _destroyPending = false;
};

/// Whether `object` is a live engine object: not null and not destroyed.
inline bool IsAlive(const Object* object) {
    return object != nullptr && !object->IsDestroyed();
}

} // namespace Engine
