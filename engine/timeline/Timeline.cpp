/*
 * Keeps a positive finite duration; any other, infinity included, becomes 0.
 */
#include "engine/timeline/Timeline.h"

#include <cmath>

namespace Engine {

Timeline::Timeline(std::string name, double duration)
    : Object(std::move(name))
    , _duration(duration > 0.0 && std::isfinite(duration) ? duration : 0.0) {}

} // namespace Engine
