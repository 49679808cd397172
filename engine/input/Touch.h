#pragma once

#include "engine/math/Vector2.h"

#include <cstdint>

namespace Engine {

/// Where a finger is in its gesture, numbered as stored graphs hold the values.
enum class TouchPhase : std::int32_t {
    Began = 0,
    Moved = 1,
    Stationary = 2,
    Ended = 3,
    Canceled = 4,
};

/// One finger as the input layer reports it for one frame.
struct Touch {
    int fingerId = 0;
    /// Screen position in pixels, origin at the bottom left.
    Vector2 position;
    /// Movement since the previous frame's report, in pixels (zero when it began).
    Vector2 deltaPosition;
    /// Unscaled seconds since the previous report (zero when it began).
    float deltaTime = 0.0f;
    TouchPhase phase = TouchPhase::Began;

    bool operator==(const Touch&) const = default;
};

} // namespace Engine
