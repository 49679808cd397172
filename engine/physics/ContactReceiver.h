#pragma once

namespace Engine {

class Collider;
struct Collision;

/// Mixed into a behaviour that wants the 3D contacts of its scene object. The physics world
/// calls these after each fixed step in which a contact began (enter), went on (stay, every step
/// after the first) or ended (exit), on every such behaviour of the collider's object, and of its
/// rigidbody's object when that is another one. Disabled behaviours are called too. The
/// arguments are valid during the call only. A callback may move, enable, disable or destroy
/// objects; that shows from the next step.
class ContactReceiver {
public:
    /// A trigger overlap with `other` began, goes on, or ended.
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerStay(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    /// A touch of two solid colliders began, goes on, or ended.
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnCollisionStay(const Collision& collision) { (void)collision; }
    virtual void OnCollisionExit(const Collision& collision) { (void)collision; }

protected:
    ContactReceiver() = default;
    virtual ~ContactReceiver() = default;
};

} // namespace Engine
