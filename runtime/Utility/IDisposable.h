#pragma once

namespace Quelmar {

/// Implemented by a logic component that holds something to release when its graph is torn
/// down (bus subscriptions, running routines, caches). Its controller calls `Dispose` once: when
/// the component's logic instance stops, or when the controller is disabled.
class IDisposable {
public:
    virtual ~IDisposable() = default;

    /// Releases what the component holds. An exception ends the teardown that called it.
    virtual void Dispose() = 0;
};

} // namespace Quelmar
