#pragma once

#include "engine/async/Routine.h"
#include "engine/async/RoutineHandle.h"
#include "engine/object/Ref.h"
#include "engine/time/Clock.h"

#include <coroutine>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Engine {

/// What a suspended routine waits for. Made by the wait types of RoutineWaits.h; the scheduler
/// reads it in its passes.
struct RoutineWait {
    enum class Kind : std::uint8_t {
        Running,     // not waiting: a step is under way
        Nested,      // a nested routine runs; its own wait stands for this one
        NextFrame,   // the next frame's routine pass
        EndOfFrame,  // the next end-of-frame pass
        FixedUpdate, // the next fixed-step pass
        ScaledTime,  // a frame pass where the scaled time has reached `due`
        Realtime,    // a frame pass where the real time has reached `due`
        Condition,   // a frame pass where `check(context)` answers true
    };
    Kind kind = Kind::Running;
    double due = 0.0;
    bool (*check)(void* context) = nullptr;
    void* context = nullptr;
};

/// Many runs of one kind of per-frame work kept together, stepped in one loop instead of one
/// routine each: the form for work that thousands of objects do every frame (the tweens). A
/// batch belongs to a scheduler (`RoutineScheduler::Batch`) and keeps the scheduler's promises
/// for its runs: a run started during frame N first steps in frame N + 1's frame pass, runs die
/// with their host, `StopAll` stops those of a host, and runs started during a pass wait for a
/// later pass. A batch's runs step in their start order, after the frame pass's routines.
class RoutineBatch {
public:
    virtual ~RoutineBatch() = default;
    /// Steps the runs due in `frame`'s frame pass.
    virtual void ResumeFrame(std::int64_t frame) = 0;
    /// Stops every run hosted on `host`, as `RoutineScheduler::StopAll` does.
    virtual void StopAll(const Object* host) = 0;
};

/// Runs routines on host objects, one per player. The player calls the three passes at fixed
/// points of each frame (see engine/async/README.md):
/// - `ResumeFixed()` after each fixed step's fixed-update hooks: routines waiting for a fixed
///   update;
/// - `ResumeFrame()` after the update hooks: next-frame, scaled-seconds, real-seconds and
///   condition waits;
/// - `ResumeEndOfFrame()` after the GUI pass: end-of-frame waits.
///
/// A frame is one `Clock::Current().FrameCount()` value. A routine that suspends with a frame
/// wait during frame N (in any phase, or inside `Start`) is first considered in frame N + 1's
/// `ResumeFrame`, so it runs at most once per frame pass. Fixed and end-of-frame waits resume in
/// the first pass of their kind that begins after the suspension. Within a pass, routines resume
/// in the order their runs were started.
///
/// Routines die with their host: once the host's `Ref` reads dead, no step runs and the next pass
/// frees the run. Steps may start and stop routines (their own included), destroy objects, or
/// throw: a step is never cut short, a stop takes effect when the step suspends, and no other
/// routine's step is skipped or repeated. The passes themselves must not be called from inside a
/// step (such a call is logged and ignored). Main thread only.
class RoutineScheduler {
public:
    /// The scheduler of the current engine context; throws `NoCurrentFacility` outside one.
    static RoutineScheduler& Current();
    /// Puts `scheduler` in the current context's slot (null empties it); the caller keeps
    /// ownership.
    static void SetCurrent(RoutineScheduler* scheduler);

    RoutineScheduler() = default;
    /// Ends every run and frees what only the runs held. Must not run inside a step.
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Starts `routine` on `host` and runs its first step inside this call, up to its first wait
    /// (or its end). A routine that was stopped goes on after the wait it was stopped at; the wait
    /// is abandoned. Refused with an error line and an invalid handle: an empty routine, a null or
    /// dead host, a routine that is already running (a routine cannot restart itself inside its
    /// own step). A routine whose body has ended has nothing left to run: no step runs, nothing
    /// is logged and the handle is invalid. The run holds the routine until it ends.
    RoutineHandle Start(Object* host, Routine routine);

    /// No further step of that run runs. Called from inside the run's own step, the step goes on
    /// to its next wait and stops there. Stale and invalid handles are ignored. The routine keeps
    /// its place and can be started again.
    void Stop(RoutineHandle handle);

    /// Stops every run whose host is `host` (alive or not), as `Stop` does. The engine calls it
    /// when a host is deactivated.
    void StopAll(const Object* host);

    /// Whether that run goes on: started, not ended, not stopped. A run whose host died counts as
    /// ended.
    bool IsRunning(RoutineHandle handle) const;

    /// The fixed-step pass: resumes the routines waiting for a fixed update. Once after each fixed
    /// step's fixed-update hooks.
    void ResumeFixed();
    /// The frame pass: resumes next-frame, seconds and condition waits that are over, checking
    /// each condition once. Once per frame, after the update hooks.
    void ResumeFrame();
    /// The end-of-frame pass: resumes the routines waiting for the end of the frame. Once per
    /// frame, after the GUI pass.
    void ResumeEndOfFrame();

    /// This scheduler's batch of class `B` (a `RoutineBatch` with a default constructor), made on
    /// first use and kept until the scheduler goes. Batches step in the order they were made.
    template <class B>
    B& Batch() {
        static_assert(std::is_base_of_v<RoutineBatch, B>);
        const std::type_index key(typeid(B));
        for (const BatchEntry& entry : _batches) {
            if (entry.key == key) {
                return static_cast<B&>(*entry.batch);
            }
        }
        auto batch = std::make_unique<B>();
        B& made = *batch;
        _batches.push_back(BatchEntry{key, std::move(batch)});
        return made;
    }

    /// Registers the wait of the routine `leaf` of run `slot`; `Routine::promise_type::Suspend`
    /// forwards here.
    void Suspend(std::uint32_t slot, std::coroutine_handle<> leaf, const RoutineWait& wait) {
        Entry& entry = _slots[slot];
        entry.leaf = leaf;
        entry.wait = wait;
        entry.frame = Clock::Current().FrameCount();
    }
    /// Whether run `slot` was stopped while its step was under way.
    bool IsStopRequested(std::uint32_t slot) const { return _slots[slot].stopRequested; }

private:
    enum class Phase { Fixed, Frame, EndOfFrame };

    struct Entry {
        Ref<Object> host;
        const Object* hostAddress = nullptr;
        Routine routine;
        std::coroutine_handle<> leaf;
        RoutineWait wait;
        std::int64_t frame = 0;
        std::uint32_t generation = 1;
        bool live = false;
        bool busy = false;
        bool stopRequested = false;
    };

    bool IsCurrent(RoutineHandle handle) const;
    void RunPass(Phase phase);
    bool IsDue(std::uint32_t slot, Phase phase, std::int64_t frame, double time, double realtime);
    void Step(RoutineHandle handle);
    void EndRun(std::uint32_t slot);
    void CompactOrder();

    struct BatchEntry {
        std::type_index key;
        std::unique_ptr<RoutineBatch> batch;
    };

    std::vector<Entry> _slots;
    std::vector<std::uint32_t> _free;
    // Runs in start order; stale handles are dropped after each pass.
    std::vector<RoutineHandle> _order;
    std::size_t _live = 0;
    bool _inPass = false;
    std::vector<BatchEntry> _batches;
};

inline void Routine::promise_type::Suspend(const RoutineWait& wait) noexcept {
    _scheduler->Suspend(_slot, Handle::from_promise(*this), wait);
}

} // namespace Engine
