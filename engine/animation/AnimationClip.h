#pragma once

#include "engine/animation/AnimationEvent.h"
#include "engine/object/Object.h"

#include <span>
#include <string>
#include <vector>

namespace Engine {

/// A clip of animation as the animator plays it: a length, a frame rate (so frames can be turned
/// into seconds), whether it loops, and its animation events in time order. Clips are assets:
/// the asset store or the caller owns them; controllers and animators point at them.
class AnimationClip final : public Object {
public:
    /// `length` seconds (negative or NaN counts as 0) at `frameRate` frames per second (a rate
    /// that is not positive counts as 60).
    explicit AnimationClip(std::string name, float length = 1.0f, float frameRate = 60.0f,
                           bool loop = false);

    float GetLength() const { return _length; }
    float GetFrameRate() const { return _frameRate; }
    bool IsLooping() const { return _loop; }
    void SetLooping(bool loop) { _loop = loop; }

    /// Adds an event while the game runs; it takes effect from the next advance of any animator
    /// playing the clip. Kept in time order, after events of the same time. An event without a
    /// function name or with a negative or non-finite time is refused with an error line and
    /// false. Events stay on the clip for as long as it exists.
    bool AddEvent(AnimationEvent event);
    std::span<const AnimationEvent> Events() const { return _events; }

private:
    std::vector<AnimationEvent> _events;
    float _length;
    float _frameRate;
    bool _loop;
};

} // namespace Engine
