/*
 * Connects the engine's contact callbacks to the handler lists of the relay bases. Each class
 * joins a relay base, which owns the list and fixes the argument type, with the 3D or 2D receiver
 * interface, and overrides one callback that forwards to `Raise`. `QuelPhysics` finds and attaches
 * these components by their class, so the class itself stands for the pair of contact kind and
 * event type.
 */
#pragma once

// The twelve relays: each passes on exactly one contact callback of its object.

#include "components/CommonPack/Physics/QuelPhysicRelay.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ContactReceiver.h"
#include "engine/physics/ContactReceiver2D.h"

namespace Quelmar {

// Enter, Exit and Stay need separate classes although their bases are the same: `GetComponent<H>`
// looks a relay up by type, so one object can carry all three, each with its own list. The same
// handler may therefore be registered once for Enter and once for Exit without counting as a
// duplicate.
class QuelCollisionEnterHandler final : public QuelCollisionEventHandler<Engine::Collision>,
                                        public Engine::ContactReceiver {
public:
    // `Raise` passes this same reference to each handler in turn, so no copy of the record is made
    // here.
    void OnCollisionEnter(const Engine::Collision& collision) override { Raise(collision); }
};

class QuelCollisionExitHandler final : public QuelCollisionEventHandler<Engine::Collision>,
                                       public Engine::ContactReceiver {
public:
    void OnCollisionExit(const Engine::Collision& collision) override { Raise(collision); }
};

class QuelCollisionStayHandler final : public QuelCollisionEventHandler<Engine::Collision>,
                                       public Engine::ContactReceiver {
public:
    // Each callback makes `Raise` drop dead receivers and copy the handler list, so its cost grows
    // with the number of handlers even when they do little.
    void OnCollisionStay(const Engine::Collision& collision) override { Raise(collision); }
};

// The 2D record gives this relay another `Handler` type than the 3D ones, so a 3D collision
// handler given to it directly is refused as the wrong kind.
class QuelCollisionEnter2DHandler final : public QuelCollisionEventHandler<Engine::Collision2D>,
                                          public Engine::ContactReceiver2D {
public:
    void OnCollisionEnter2D(const Engine::Collision2D& collision) override { Raise(collision); }
};

class QuelCollisionExit2DHandler final : public QuelCollisionEventHandler<Engine::Collision2D>,
                                         public Engine::ContactReceiver2D {
public:
    void OnCollisionExit2D(const Engine::Collision2D& collision) override { Raise(collision); }
};

class QuelCollisionStay2DHandler final : public QuelCollisionEventHandler<Engine::Collision2D>,
                                         public Engine::ContactReceiver2D {
public:
    void OnCollisionStay2D(const Engine::Collision2D& collision) override { Raise(collision); }
};

class QuelTriggerEnterHandler final : public QuelTriggerEventHandler<Engine::Collider>,
                                      public Engine::ContactReceiver {
public:
    // The callback delivers a reference while trigger handlers take a pointer, hence the address;
    // the pointer passed on here is never null.
    void OnTriggerEnter(Engine::Collider& other) override { Raise(&other); }
};

class QuelTriggerExitHandler final : public QuelTriggerEventHandler<Engine::Collider>,
                                     public Engine::ContactReceiver {
public:
    void OnTriggerExit(Engine::Collider& other) override { Raise(&other); }
};

class QuelTriggerStayHandler final : public QuelTriggerEventHandler<Engine::Collider>,
                                     public Engine::ContactReceiver {
public:
    void OnTriggerStay(Engine::Collider& other) override { Raise(&other); }
};

// Both bases must agree on the dimension: the relay base takes `Collider2D` and the receiver is
// the 2D one, whose callback supplies that type.
class QuelTriggerEnter2DHandler final : public QuelTriggerEventHandler<Engine::Collider2D>,
                                        public Engine::ContactReceiver2D {
public:
    void OnTriggerEnter2D(Engine::Collider2D& other) override { Raise(&other); }
};

class QuelTriggerExit2DHandler final : public QuelTriggerEventHandler<Engine::Collider2D>,
                                       public Engine::ContactReceiver2D {
public:
    void OnTriggerExit2D(Engine::Collider2D& other) override { Raise(&other); }
};

class QuelTriggerStay2DHandler final : public QuelTriggerEventHandler<Engine::Collider2D>,
                                       public Engine::ContactReceiver2D {
public:
    void OnTriggerStay2D(Engine::Collider2D& other) override { Raise(&other); }
};

} // namespace Quelmar
