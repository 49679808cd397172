#pragma once

#include "engine/math/Vector2.h"

namespace Quelmar {

/// A stored 2D vector ("Quelmar.QueleVector2"): two floats, written inline where it is a member.
struct QueleVector2 {
    float x = 0.0f;
    float y = 0.0f;

    QueleVector2() = default;
    constexpr QueleVector2(float xValue, float yValue)
        : x(xValue)
        , y(yValue) {}
    /// Copies both coordinates of an engine vector.
    constexpr QueleVector2(const Engine::Vector2& v)
        : x(v.x)
        , y(v.y) {}
    constexpr operator Engine::Vector2() const { return {x, y}; }

    bool operator==(const QueleVector2&) const = default;
};

} // namespace Quelmar
