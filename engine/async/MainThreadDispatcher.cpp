/*
 * Posted callbacks collect in a locked queue, and each pump takes the whole queue as one batch and
 * runs it with the lock released. The installed dispatcher sits in an atomic slot, so posting
 * threads can look it up.
 */
#include "engine/async/MainThreadDispatcher.h"

#include "engine/context/ContextSlots.h"
#include "engine/log/Debug.h"

#include <atomic>

namespace Engine {

MainThreadDispatcher& MainThreadDispatcher::Current() {
    return RequireCurrent(ContextSlots::installedDispatcher.load(std::memory_order_acquire),
                          "MainThreadDispatcher");
}

void MainThreadDispatcher::SetCurrent(MainThreadDispatcher* dispatcher) {
    ContextSlots::installedDispatcher.store(dispatcher, std::memory_order_release);
}

MainThreadDispatcher::MainThreadDispatcher()
    : _mainThread(std::this_thread::get_id()) {}

MainThreadDispatcher::~MainThreadDispatcher() = default;

void MainThreadDispatcher::Post(std::function<void()> callback) {
    if (!callback) {
        return;
    }
    std::lock_guard lock(_mutex);
    _queue.push_back(std::move(callback));
}

void MainThreadDispatcher::Pump() {
    if (_pumping) {
        Debug::LogError("[MainThreadDispatcher]: Pump was called from inside a posted callback");
        return;
    }
    _pumping = true;
    {
        // `_running` is empty here, so later posts start on an empty queue. The lock ends with
        // this block; otherwise a callback that calls `Post` would deadlock on `_mutex`.
        std::lock_guard lock(_mutex);
        _running.swap(_queue);
    }
    for (auto& callback : _running) {
        try {
            callback();
        } catch (const std::exception& e) {
            Debug::LogException(e);
        } catch (...) {
            Debug::LogException(
                std::string_view("[MainThreadDispatcher]: a callback threw an unknown exception"));
        }
    }
    // Destroyed before the next swap: a callback's captures may own anything.
    _running.clear();
    // Still set during the clear, so a pump called from a capture's destructor is refused.
    _pumping = false;
}

} // namespace Engine
