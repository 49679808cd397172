#pragma once

#include "engine/async/CancellationToken.h"

#include <memory>

namespace Engine {

/// The sending side of a cancellation: a one-way flag with callbacks. Copies share one flag. Any
/// thread.
class CancellationTokenSource {
public:
    CancellationTokenSource();

    /// Sets the flag and runs the registered callbacks on this thread, in order of registration;
    /// an exception from a callback is logged and the others still run. Later calls do nothing.
    /// Waits in tasks notice the flag at their next check (the next `TaskScheduler::Pump`).
    void Cancel();

    bool IsCancellationRequested() const noexcept;
    CancellationToken Token() const { return CancellationToken(_state); }

private:
    std::shared_ptr<CancellationState> _state;
};

} // namespace Engine
