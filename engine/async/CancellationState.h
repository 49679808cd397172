#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace Engine {

/// What a `CancellationTokenSource` shares with its tokens and registrations. Internal to
/// engine/async: the flag is read without the lock, the callback list only under it.
struct CancellationState {
    std::atomic<bool> cancelled{false};
    std::mutex mutex;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> callbacks;
    std::uint64_t nextId = 1;
};

} // namespace Engine
