#include "engine/async/CancellationTokenSource.h"

#include "engine/async/CancellationState.h"
#include "engine/log/Debug.h"

namespace Engine {

CancellationTokenSource::CancellationTokenSource()
    : _state(std::make_shared<CancellationState>()) {}

bool CancellationTokenSource::IsCancellationRequested() const noexcept {
    return _state->cancelled.load(std::memory_order_acquire);
}

void CancellationTokenSource::Cancel() {
    {
        std::lock_guard lock(_state->mutex);
        if (_state->cancelled.load(std::memory_order_relaxed)) {
            return;
        }
        _state->cancelled.store(true, std::memory_order_release);
    }
    // One callback at a time, outside the lock: a callback may unregister one that has not run
    // yet, register another (it runs at once) or cancel again (nothing happens).
    for (;;) {
        std::function<void()> callback;
        {
            std::lock_guard lock(_state->mutex);
            if (_state->callbacks.empty()) {
                break;
            }
            callback = std::move(_state->callbacks.front().second);
            _state->callbacks.erase(_state->callbacks.begin());
        }
        try {
            callback();
        } catch (const std::exception& e) {
            Debug::LogException(e);
        } catch (...) {
            Debug::LogException(
                std::string_view("[Cancellation]: a callback threw an unknown exception"));
        }
    }
}

} // namespace Engine
