#pragma once

namespace Engine {

/// One key of an `AnimationCurve`: the value at a time and the slopes (value per unit of time)
/// on either side of it. An infinite slope makes the curve hold the left key's value until the
/// next key (a step).
struct Keyframe {
    float Time = 0.0f;
    float Value = 0.0f;
    /// Slope arriving at this key from the left.
    float InTangent = 0.0f;
    /// Slope leaving this key to the right.
    float OutTangent = 0.0f;

    constexpr bool operator==(const Keyframe&) const = default;
};

} // namespace Engine
