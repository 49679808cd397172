#pragma once

#include <string>
#include <string_view>

namespace Engine {

/// A snapshot of the state an animator plays.
struct AnimatorStateInfo {
    std::string name;
    std::string tag;
    /// Passes of the clip so far: 0.5 halfway through the first, 2.25 a quarter into the third.
    /// A state without a clip (or of length 0) reads 0 before its first advance and 1 after.
    float normalizedTime = 0.0f;
    /// Seconds of one pass at the state's speed.
    float length = 0.0f;
    float speed = 1.0f;
    bool loop = false;

    bool IsName(std::string_view stateName) const { return name == stateName; }
    bool IsTag(std::string_view stateTag) const { return tag == stateTag; }
};

} // namespace Engine
