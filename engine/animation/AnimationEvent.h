#pragma once

#include <string>

namespace Engine {

/// A call that a clip makes when its playback passes `time`: the animator delivers it by
/// `functionName` to the behaviours of the animated object that answer that name (see
/// `AnimationEventReceiver`).
struct AnimationEvent {
    std::string functionName;
    /// The text handed to the receiver.
    std::string stringParameter;
    /// Seconds from the clip's start.
    float time = 0.0f;
};

} // namespace Engine
