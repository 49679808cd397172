#pragma once

namespace Quelmar {

/// A stored 2D vector ("Quelmar.QueleVector2"): two floats, written inline where it is a member.
struct QueleVector2 {
    float x = 0.0f;
    float y = 0.0f;

    bool operator==(const QueleVector2&) const = default;
};

} // namespace Quelmar
