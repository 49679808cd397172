#include "engine/async/RoutineScheduler.h"

#include "engine/context/ContextSlots.h"
#include "engine/log/Debug.h"
#include "engine/time/Clock.h"

#include <algorithm>
#include <utility>

namespace Engine {

RoutineScheduler& RoutineScheduler::Current() {
    return RequireCurrent(ContextSlots::installed.routines, "RoutineScheduler");
}

void RoutineScheduler::SetCurrent(RoutineScheduler* scheduler) {
    ContextSlots::installed.routines = scheduler;
}

RoutineScheduler::~RoutineScheduler() {
    // Batches first: their runs hold no frames and need nothing of the routines.
    _batches.clear();
    for (std::uint32_t slot = 0; slot < _slots.size(); ++slot) {
        if (_slots[slot].live) {
            EndRun(slot);
        }
    }
}

RoutineHandle RoutineScheduler::Start(Object* host, Routine routine) {
    if (!routine.IsValid()) {
        Debug::LogError("[Routine]: cannot start an empty routine");
        return {};
    }
    if (!IsAlive(host)) {
        Debug::LogError("[Routine]: cannot start a routine on a null or destroyed host");
        return {};
    }
    if (routine.IsRunning()) {
        Debug::LogError("[Routine]: cannot start a routine that is already running");
        return {};
    }
    if (routine.IsDone()) {
        return {};
    }

    std::uint32_t slot;
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    Entry& entry = _slots[slot];
    entry.host = Ref<Object>(host);
    entry.hostAddress = host;
    entry.leaf = routine._handle;
    entry.wait = RoutineWait{};
    entry.live = true;
    entry.busy = false;
    entry.stopRequested = false;
    Routine::promise_type& promise = routine.Promise();
    promise._scheduler = this;
    promise._slot = slot;
    entry.routine = std::move(routine);
    ++_live;

    RoutineHandle handle(slot, entry.generation);
    if (!_inPass && _order.size() >= 2 * _live + 64) {
        CompactOrder();
    }
    _order.push_back(handle);
    Step(handle);
    return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!IsCurrent(handle)) {
        return;
    }
    Entry& entry = _slots[handle._slot];
    if (entry.busy) {
        entry.stopRequested = true;
    } else {
        EndRun(handle._slot);
    }
}

void RoutineScheduler::StopAll(const Object* host) {
    // Stopping may free frames whose destructors start routines: only the runs that existed at
    // the call are considered.
    const std::size_t count = _slots.size();
    for (std::uint32_t slot = 0; slot < count; ++slot) {
        const Entry& entry = _slots[slot];
        if (entry.live && entry.hostAddress == host) {
            Stop(RoutineHandle(slot, entry.generation));
        }
    }
    for (const BatchEntry& entry : _batches) {
        entry.batch->StopAll(host);
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (!IsCurrent(handle)) {
        return false;
    }
    const Entry& entry = _slots[handle._slot];
    return !entry.stopRequested && entry.host.IsAlive();
}

void RoutineScheduler::ResumeFixed() {
    RunPass(Phase::Fixed);
}

void RoutineScheduler::ResumeFrame() {
    RunPass(Phase::Frame);
}

void RoutineScheduler::ResumeEndOfFrame() {
    RunPass(Phase::EndOfFrame);
}

bool RoutineScheduler::IsCurrent(RoutineHandle handle) const {
    return handle._slot < _slots.size() && _slots[handle._slot].live &&
           _slots[handle._slot].generation == handle._generation;
}

void RoutineScheduler::RunPass(Phase phase) {
    if (_inPass) {
        Debug::LogError("[Routine]: a routine pass was called from inside a routine step");
        return;
    }
    _inPass = true;
    const Clock& clock = Clock::Current();
    const std::int64_t frame = clock.FrameCount();
    const double time = clock.Time();
    const double realtime = clock.RealtimeSinceStartup();

    // Each run is visited at most once. Runs started (or restarted) during the pass are appended
    // behind `count`, so whatever suspends during the pass waits for a later pass of its kind.
    const std::size_t count = _order.size();
    for (std::size_t i = 0; i < count; ++i) {
        const RoutineHandle handle = _order[i];
        if (!IsCurrent(handle) || _slots[handle._slot].busy) {
            continue;
        }
        if (!_slots[handle._slot].host.IsAlive()) {
            EndRun(handle._slot);
            continue;
        }
        const RoutineWait::Kind kind = _slots[handle._slot].wait.kind;
        if (kind == RoutineWait::Kind::NextFrame && phase == Phase::Frame) {
            // The common wait, decided here without a call.
            if (_slots[handle._slot].frame < frame) {
                Step(handle);
            }
            continue;
        }
        if (kind != RoutineWait::Kind::Condition) {
            // No user code runs before the step: the run and its host are as just checked.
            if (IsDue(handle._slot, phase, frame, time, realtime)) {
                Step(handle);
            }
            continue;
        }
        const bool due = IsDue(handle._slot, phase, frame, time, realtime);
        // A condition is user code: it may have stopped the run or destroyed the host.
        const Entry& entry = _slots[handle._slot];
        if (entry.stopRequested || !entry.host.IsAlive()) {
            EndRun(handle._slot);
            continue;
        }
        if (due) {
            Step(handle);
        }
    }
    CompactOrder();
    if (phase == Phase::Frame) {
        // A batch may be made by a step of this loop: indexed, as the list may grow.
        for (std::size_t i = 0; i < _batches.size(); ++i) {
            _batches[i].batch->ResumeFrame(frame);
        }
    }
    _inPass = false;
}

bool RoutineScheduler::IsDue(std::uint32_t slot, Phase phase, std::int64_t frame, double time,
                             double realtime) {
    Entry& entry = _slots[slot];
    using Kind = RoutineWait::Kind;
    switch (phase) {
    case Phase::Fixed:
        return entry.wait.kind == Kind::FixedUpdate;
    case Phase::EndOfFrame:
        return entry.wait.kind == Kind::EndOfFrame;
    case Phase::Frame:
        break;
    }
    if (entry.frame >= frame) {
        return false;
    }
    switch (entry.wait.kind) {
    case Kind::NextFrame:
        return true;
    case Kind::ScaledTime:
        return time >= entry.wait.due;
    case Kind::Realtime:
        return realtime >= entry.wait.due;
    case Kind::Condition: {
        entry.busy = true;
        const bool ready = entry.wait.check(entry.wait.context);
        _slots[slot].busy = false;
        return ready;
    }
    default:
        return false;
    }
}

void RoutineScheduler::Step(RoutineHandle handle) {
    std::coroutine_handle<> leaf;
    {
        Entry& entry = _slots[handle._slot];
        entry.busy = true;
        entry.wait = RoutineWait{};
        leaf = entry.leaf;
    }
    // The step may start routines (growing `_slots`), so no reference is held across it.
    leaf.resume();
    Entry& entry = _slots[handle._slot];
    entry.busy = false;
    if (entry.stopRequested || entry.routine._handle.done()) {
        EndRun(handle._slot);
    }
}

void RoutineScheduler::EndRun(std::uint32_t slot) {
    Entry& entry = _slots[slot];
    Routine top = std::move(entry.routine);
    // Detach the chain of nested routines: each may be started again on its own, and a restarted
    // outer routine goes on after its await instead of waiting for the inner one.
    for (Routine::promise_type* p = &top.Promise(); p != nullptr;) {
        Routine::promise_type* next = p->_child;
        p->_scheduler = nullptr;
        p->_parent = nullptr;
        p->_child = nullptr;
        p = next;
    }
    entry.host = nullptr;
    entry.hostAddress = nullptr;
    entry.leaf = nullptr;
    entry.wait = RoutineWait{};
    entry.live = false;
    entry.busy = false;
    entry.stopRequested = false;
    if (++entry.generation == 0) {
        entry.generation = 1;
    }
    _free.push_back(slot);
    --_live;
    // `top` goes last: freeing the frame runs destructors of the routine's locals, which may call
    // back into this scheduler, now that the slot is consistent.
}

void RoutineScheduler::CompactOrder() {
    std::erase_if(_order, [this](RoutineHandle handle) { return !IsCurrent(handle); });
}

} // namespace Engine
