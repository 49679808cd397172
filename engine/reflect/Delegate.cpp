/*
 * Numbers callable delegates from one process-wide counter that starts at 1.
 */
#include "engine/reflect/Delegate.h"

namespace Engine::detail {

std::uint64_t NextDelegateToken() {
    static std::atomic<std::uint64_t> next{1};
    // Uniqueness needs atomicity, not ordering.
    return next.fetch_add(1, std::memory_order_relaxed);
}

} // namespace Engine::detail
