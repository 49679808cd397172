#pragma once

#include <algorithm>
#include <cmath>

namespace Engine {

/// A fraction held within 0..1 (a fill amount). Stored data reads it as a plain number, clamped
/// where it enters, so no loaded value lies outside the range.
struct UnitFraction {
    float value = 1.0f;

    /// `amount` clamped to 0..1; NaN is 0.
    static UnitFraction Clamped(float amount) {
        return UnitFraction{std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f)};
    }

    using JsonSurrogate = float;
    float ToJsonSurrogate() const { return value; }
    static UnitFraction FromJsonSurrogate(float amount) { return Clamped(amount); }

    bool operator==(const UnitFraction&) const = default;
};

} // namespace Engine
