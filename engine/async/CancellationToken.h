#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace Engine {

struct CancellationState;

/// Keeps a callback registered with a `CancellationToken`. Unregisters it when destroyed (or on
/// `Unregister`), so a registration must be kept for as long as the callback should run.
/// Move-only; any thread.
class [[nodiscard]] CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(CancellationRegistration&& other) noexcept;
    CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
    ~CancellationRegistration();

    /// Removes the callback if it has not run yet; does nothing after that. It does not wait for
    /// a callback that another thread's `Cancel` is running at this moment.
    void Unregister();

private:
    friend class CancellationToken;
    CancellationRegistration(std::weak_ptr<CancellationState> state, std::uint64_t id);

    std::weak_ptr<CancellationState> _state;
    std::uint64_t _id = 0;
};

/// The receiving side of a cancellation: a cheap shared handle onto a `CancellationTokenSource`.
/// A default token belongs to no source and is never cancelled. Any thread.
class CancellationToken {
public:
    CancellationToken() = default;

    bool IsCancellationRequested() const noexcept;
    /// Throws `OperationCanceledException` when cancellation was requested.
    void ThrowIfCancellationRequested() const;

    /// Calls `callback` once when the source is cancelled, on the cancelling thread, in order of
    /// registration. Already cancelled: calls it at once, inside this call, and returns an empty
    /// registration; a default token never calls it.
    CancellationRegistration Register(std::function<void()> callback) const;

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<CancellationState> state);

    std::shared_ptr<CancellationState> _state;
};

} // namespace Engine
