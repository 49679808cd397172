#pragma once

namespace Engine {

class Collider2D;
struct Collision2D;

/// Mixed into a behaviour that wants the 2D contacts of its scene object. After each step the
/// 2D world calls, for every contact that began, went on (every step after the first) or ended,
/// every such behaviour of the collider's object and of its body's object when that is another
/// one. Disabled behaviours are called too. Arguments are valid during the call only; a callback
/// may change the scene, which shows from the next step.
class ContactReceiver2D {
public:
    virtual void OnTriggerEnter2D(Collider2D& other) { (void)other; }
    virtual void OnTriggerStay2D(Collider2D& other) { (void)other; }
    virtual void OnTriggerExit2D(Collider2D& other) { (void)other; }
    virtual void OnCollisionEnter2D(const Collision2D& collision) { (void)collision; }
    virtual void OnCollisionStay2D(const Collision2D& collision) { (void)collision; }
    virtual void OnCollisionExit2D(const Collision2D& collision) { (void)collision; }

protected:
    ContactReceiver2D() = default;
    virtual ~ContactReceiver2D() = default;
};

} // namespace Engine
