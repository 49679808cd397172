#pragma once

#include <cstdint>

namespace Engine {

/// Names one run of a routine on a `RoutineScheduler`, as `Start` returned it. A handle is a plain
/// value: copying it shares nothing, and it never keeps the routine alive. Once the run ends
/// (finished, stopped, failed or dead with its host) the handle goes stale: `Stop` ignores it and
/// `IsRunning` answers false, even after its slot is reused by another run.
class RoutineHandle {
public:
    RoutineHandle() = default;

    /// Whether a scheduler issued this handle (a refused `Start` gives an invalid one). Says
    /// nothing about whether the run still goes on; ask the scheduler for that.
    bool IsValid() const { return _generation != 0; }

    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

private:
    friend class RoutineScheduler;
    RoutineHandle(std::uint32_t slot, std::uint32_t generation)
        : _slot(slot)
        , _generation(generation) {}

    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;
};

} // namespace Engine
