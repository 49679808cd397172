/*
 * Cleans up a clip's length and frame rate on construction and keeps its events sorted by time as
 * they are added.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/log/Debug.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// Infinity is replaced as well: an infinite length becomes 0 and an infinite rate 60.
AnimationClip::AnimationClip(std::string name, float length, float frameRate, bool loop)
    : Object(std::move(name))
    , _length(length > 0.0f && std::isfinite(length) ? length : 0.0f)
    , _frameRate(frameRate > 0.0f && std::isfinite(frameRate) ? frameRate : 60.0f)
    , _loop(loop) {}

bool AnimationClip::AddEvent(AnimationEvent event) {
    if (event.functionName.empty() || !std::isfinite(event.time) || event.time < 0.0f) {
        Debug::LogError("[AnimationClip]: event refused on clip [" + GetName() +
                        "]: it needs a function name and a time of 0 or more");
        return false;
    }
    // Finds the first event later than the new one: with times 0.2, 0.5 and 0.9, another 0.5 goes
    // in at index 2.
    auto at = std::upper_bound(
        _events.begin(), _events.end(), event.time,
        [](float time, const AnimationEvent& existing) { return time < existing.time; });
    _events.insert(at, std::move(event));
    return true;
}

} // namespace Engine
