#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

/// Scalar helpers with exact formulas, fixed here because stored tunings and gameplay depend
/// on them. Angles are in degrees unless a name says radians. See engine/math/README.md.
namespace Engine::Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
/// Multiply degrees by this to get radians.
inline constexpr float Deg2Rad = PI * 2.0f / 360.0f;
/// Multiply radians by this to get degrees.
inline constexpr float Rad2Deg = 1.0f / Deg2Rad;
/// The smallest positive float (the minimum denormal, 1.401298e-45), as the engine defines it.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

/// Trigonometry in radians.
inline float Sin(float radians) {
    return std::sin(radians);
}
inline float Cos(float radians) {
    return std::cos(radians);
}
inline float Tan(float radians) {
    return std::tan(radians);
}
inline float Asin(float value) {
    return std::asin(value);
}
inline float Acos(float value) {
    return std::acos(value);
}
inline float Atan(float value) {
    return std::atan(value);
}
inline float Atan2(float y, float x) {
    return std::atan2(y, x);
}

inline float Sqrt(float value) {
    return std::sqrt(value);
}
inline float Pow(float value, float power) {
    return std::pow(value, power);
}
inline float Exp(float power) {
    return std::exp(power);
}
/// Natural logarithm.
inline float Log(float value) {
    return std::log(value);
}
inline float Log(float value, float base) {
    return std::log(value) / std::log(base);
}
inline float Log10(float value) {
    return std::log10(value);
}

inline constexpr float Abs(float value) {
    return value < 0.0f ? -value : value;
}
inline constexpr int Abs(int value) {
    return value < 0 ? -value : value;
}
inline constexpr float Min(float a, float b) {
    return a < b ? a : b;
}
inline constexpr int Min(int a, int b) {
    return a < b ? a : b;
}
inline constexpr float Max(float a, float b) {
    return a > b ? a : b;
}
inline constexpr int Max(int a, int b) {
    return a > b ? a : b;
}

/// 1 for zero and positive values (negative zero included), -1 for negative ones.
inline constexpr float Sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

inline float Floor(float value) {
    return std::floor(value);
}
inline float Ceil(float value) {
    return std::ceil(value);
}
/// Rounds to the nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4). Relies on
/// the default floating-point rounding mode, which nothing here changes.
inline float Round(float value) {
    return std::nearbyint(value);
}
inline int FloorToInt(float value) {
    return static_cast<int>(std::floor(value));
}
inline int CeilToInt(float value) {
    return static_cast<int>(std::ceil(value));
}
/// `Round` as an int: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -1.5 -> -2.
inline int RoundToInt(float value) {
    return static_cast<int>(std::nearbyint(value));
}

inline constexpr float Clamp(float value, float min, float max) {
    if (value < min) {
        return min;
    }
    if (value > max) {
        return max;
    }
    return value;
}
inline constexpr int Clamp(int value, int min, int max) {
    if (value < min) {
        return min;
    }
    if (value > max) {
        return max;
    }
    return value;
}
inline constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

/// a + (b - a) * t with t clamped to [0, 1].
inline constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
/// Where `value` lies between a and b, clamped to [0, 1]; 0 when a equals b.
inline constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

/// Wraps t into [0, length]: Repeat(3, 2) = 1, Repeat(-0.5, 2) = 1.5.
inline float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
/// Bounces t between 0 and length: PingPong(3, 2) = 1.
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}
/// Shortest signed difference target - current in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}
/// Lerp along the shorter way round; the result is not wrapped (LerpAngle(350, 10, 0.5) = 360).
inline float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

/// Moves current towards target by at most maxDelta (a negative maxDelta moves away).
inline constexpr float MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}
/// `MoveTowards` for degrees, along the shorter way round; the result is not wrapped.
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) {
        return target;
    }
    return MoveTowards(current, current + delta, maxDelta);
}

/// Interpolates with the ease curve 3t^2 - 2t^3, t clamped to [0, 1].
inline constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

/// Critically damped spring towards target, one step of `deltaTime` seconds: reaches it in about
/// `smoothTime` seconds, never faster than `maxSpeed` units per second, and never overshoots.
/// `velocity` is the caller's state between steps (units per second).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);

/// The engine's tolerance test: |b - a| < max(1e-6 * max(|a|, |b|), Epsilon * 8).
inline constexpr bool Approximately(float a, float b) {
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

/// Smallest power of two >= value; 0 for values <= 0. `value` must not exceed 2^30.
inline constexpr int NextPowerOfTwo(int value) {
    if (value <= 0) {
        return 0;
    }
    std::uint32_t v = static_cast<std::uint32_t>(value) - 1u;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return static_cast<int>(v + 1u);
}
/// The power of two nearest to value; halfway goes up (6 -> 8). 0 for values <= 0.
inline constexpr int ClosestPowerOfTwo(int value) {
    const int next = NextPowerOfTwo(value);
    const int previous = next >> 1;
    return value - previous < next - value ? previous : next;
}

} // namespace Engine::Mathf
