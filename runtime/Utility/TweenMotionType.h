#pragma once

#include <cstdint>

namespace Quelmar {

/// The shape of a vector tween's path: straight, or the wavy paths of `TweenHelper::Sinusoidal`
/// and `TweenHelper::Cosinusoidal`. The tween components read it; `TweenHelper` does not.
enum class TweenMotionType : std::int32_t {
    Linear = 0,
    Sin = 1,
    Cos = 2,
};

} // namespace Quelmar
