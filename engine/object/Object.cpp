/*
 * Tracks which objects are alive in a process-wide slot table and carries out their destruction,
 * at once or through a queue. An object takes a slot when constructed; destroying it retires the
 * slot and raises its generation, and only the destructor frees the slot for reuse. `Destroy`
 * files a request when a queue is installed, and `Flush` later hands due objects to `DestroyNow`,
 * which calls `OnDestroyNow`.
 */
#include "engine/object/Object.h"

#include "engine/context/ContextSlots.h"
#include "engine/object/DestroyQueue.h"
#include "engine/object/Ref.h"
#include "engine/time/Clock.h"

#include <utility>
#include <vector>

namespace Engine {

namespace {

using Slot = Liveness::detail::Slot;

// Kept for the whole process (never freed) so objects that die during static destruction still
// find their table.
std::vector<Slot>& Slots() {
    static auto* slots = new std::vector<Slot>();
    return *slots;
}

std::vector<std::uint32_t>& FreeSlots() {
    static auto* free = new std::vector<std::uint32_t>();
    return *free;
}

int g_nextInstanceId = 1;

std::uint32_t AcquireSlot() {
    auto& free = FreeSlots();
    auto& slots = Slots();
    if (!free.empty()) {
        std::uint32_t slot = free.back();
        free.pop_back();
        // The generation stays as `RetireSlot` raised it, so the new owner's number differs from
        // the previous owner's.
        slots[slot].live = true;
        return slot;
    }
    slots.push_back(Slot{1, true});
    // `push_back` may move the table, so the published pointer and count must be refreshed after
    // it.
    Liveness::detail::g_slots = slots.data();
    Liveness::detail::g_slotCount = slots.size();
    return static_cast<std::uint32_t>(slots.size() - 1);
}

void RetireSlot(std::uint32_t slot) {
    Slot& s = Slots()[slot];
    // A destroyed object comes here again from its destructor; this test keeps the generation from
    // rising twice for one owner.
    if (s.live) {
        s.live = false;
        ++s.generation;
        ++Liveness::detail::g_retired;
    }
}

} // namespace

Object::Object()
    : Object(std::string()) {}

Object::Object(std::string name)
    : _name(std::move(name))
    , _instanceId(g_nextInstanceId++)
    , _slot(AcquireSlot())
    , _generation(Slots()[_slot].generation) {}

Object::~Object() {
    RetireSlot(_slot);
    FreeSlots().push_back(_slot);
}

void Object::MarkDestroyed() {
    _destroyed = true;
    _destroyPending = false;
    RetireSlot(_slot);
}

void Object::OnDestroyNow() {
    MarkDestroyed();
}

void Object::Destroy(Object* object, float delay) {
    if (!IsAlive(object)) {
        return;
    }
    DestroyQueue* queue = DestroyQueue::Current();
    if (queue == nullptr) {
        DestroyImmediate(object);
        return;
    }
    object->_destroyPending = true;
    // Without a delay the due time is 0.0, which a flush at time zero or later has reached. At
    // time 10 a delay of 2.5 gives 12.5.
    double due = delay > 0.0f ? Clock::Current().Time() + delay : 0.0;
    queue->Request(object, due);
}

void Object::DestroyImmediate(Object* object) {
    if (IsAlive(object)) {
        DestroyQueue::DestroyNow(object);
    }
}

DestroyQueue* DestroyQueue::Current() {
    return ContextSlots::installed.destroys;
}
void DestroyQueue::SetCurrent(DestroyQueue* queue) {
    ContextSlots::installed.destroys = queue;
}

void DestroyQueue::Request(Object* object, double dueTime) {
    _pending.push_back(Pending{Ref<Object>(object), dueTime});
}

void DestroyQueue::DestroyNow(Object* object) {
    if (object->_destroyed) {
        return;
    }
    object->OnDestroyNow();
}

void DestroyQueue::Flush(double now) {
    // Index loop: destroy hooks may append further requests, which this flush also handles.
    std::vector<Pending> later;
    for (std::size_t i = 0; i < _pending.size(); ++i) {
        // Copied, because a hook may append to `_pending` and move its storage.
        Pending request = _pending[i];
        Object* object = request.object.Get();
        if (object == nullptr) {
            continue;
        }
        if (request.dueTime > now) {
            later.push_back(request);
            continue;
        }
        DestroyNow(object);
    }
    _pending = std::move(later);
}

} // namespace Engine
