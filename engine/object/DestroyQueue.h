#pragma once

#include "engine/object/Ref.h"

#include <vector>

namespace Engine {

/// Deferred destruction: `Object::Destroy` lands here and the player carries the requests out at
/// the end of the frame, oldest first. A request with a delay waits until the scaled clock passes
/// its due time.
class DestroyQueue {
public:
    /// The queue of the running world, or null when no world exists (then destroys are immediate).
    static DestroyQueue* Current();
    static void SetCurrent(DestroyQueue* queue);

    void Request(Object* object, double dueTime);

    /// Destroys every live object whose due time is at or before `now`. Destroys requested while
    /// flushing (a hook destroying another object) are carried out in the same flush.
    void Flush(double now);

    /// Destroys `object` now (used by the flush and by `Object::DestroyImmediate`).
    static void DestroyNow(Object* object);

    bool Empty() const { return _pending.empty(); }

private:
    struct Pending {
        Ref<Object> object;
        double dueTime;
    };
    std::vector<Pending> _pending;
};

} // namespace Engine
