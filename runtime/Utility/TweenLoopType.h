#pragma once

#include <cstdint>

namespace Quelmar {

/// What a tween routine does when its time reaches an end.
enum class TweenLoopType : std::int32_t {
    /// Ends at the end, calling the completion callback.
    Once = 0,
    /// Starts the pass again from the beginning.
    Loop = 1,
    /// Turns back and runs the pass the other way.
    PingPong = 2,
};

} // namespace Quelmar
