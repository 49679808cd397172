/*
 * Computes points on wavy paths as a straight advance plus a sideways swing. The public functions
 * differ only in taking the sine or cosine of the same angle, and pass it as a factor to Wave2D or
 * Wave3D, which place the point.
 */
#include "runtime/Utility/TweenHelper.h"

#include "engine/math/Mathf.h"

namespace Quelmar {

namespace {

// 2π as a single-precision constant, as the paths have always been computed.
constexpr float TWO_PI = 6.2831855f;

Engine::Vector2 Wave2D(Engine::Vector2 from, Engine::Vector2 to, float amplitude, float swing,
                       float t) {
    const Engine::Vector2 path = to - from;
    const float length = path.Magnitude();
    // Equal ends would make the division below 0 / 0 and give NaN coordinates.
    if (length == 0.0f) {
        return from;
    }
    const Engine::Vector2 direction = path / length;
    const Engine::Vector2 across(-direction.y, direction.x);
    // From (0, 0) to (10, 0) with amplitude 2, one peak and t = 0.25, the sine is 1 and the point
    // is (2.5, 2).
    return from + direction * (length * t) + across * (amplitude * swing);
}

Engine::Vector3 Wave3D(Engine::Vector3 from, Engine::Vector3 to, Engine::Vector3 axis,
                       float amplitude, float swing, float t) {
    // With one peak and t = 1.25 the straight part rests at `to` while the swing is at its full
    // amplitude again. Equal ends still swing here, since the axis is given and not derived from
    // the path.
    return from + (to - from) * Engine::Mathf::Clamp01(t) + axis * (amplitude * swing);
}

} // namespace

Engine::Vector2 TweenHelper::Sinusoidal(Engine::Vector2 from, Engine::Vector2 to, float amplitude,
                                        float peaks, float t) {
    return Wave2D(from, to, amplitude, Engine::Mathf::Sin(peaks * TWO_PI * t), t);
}

Engine::Vector2 TweenHelper::Cosinusoidal(Engine::Vector2 from, Engine::Vector2 to, float amplitude,
                                          float peaks, float t) {
    return Wave2D(from, to, amplitude, Engine::Mathf::Cos(peaks * TWO_PI * t), t);
}

Engine::Vector3 TweenHelper::Sinusoidal(Engine::Vector3 from, Engine::Vector3 to,
                                        Engine::Vector3 axis, float amplitude, float peaks,
                                        float t) {
    return Wave3D(from, to, axis, amplitude, Engine::Mathf::Sin(peaks * TWO_PI * t), t);
}

Engine::Vector3 TweenHelper::Cosinusoidal(Engine::Vector3 from, Engine::Vector3 to,
                                          Engine::Vector3 axis, float amplitude, float peaks,
                                          float t) {
    return Wave3D(from, to, axis, amplitude, Engine::Mathf::Cos(peaks * TWO_PI * t), t);
}

} // namespace Quelmar
