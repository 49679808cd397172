/*
 * Builds keyframe curves and evaluates them by cubic Hermite interpolation. The constructors and
 * the factories all pass through SetKeys, which leaves times strictly increasing, and AddKey
 * preserves that order. Evaluate depends on it for its binary search and for a non-zero segment
 * length.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {

namespace {

bool EarlierThan(const Keyframe& a, const Keyframe& b) {
    return a.Time < b.Time;
}

} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    SetKeys(std::move(keys));
}

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::vector<Keyframe>(keys)) {}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    // The sort must be stable: equal times stay in input order, so the std::unique below, which
    // needs duplicates adjacent, keeps the first one supplied.
    std::stable_sort(keys.begin(), keys.end(), EarlierThan);
    const auto duplicates = std::unique(
        keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.Time == b.Time; });
    keys.erase(duplicates, keys.end());
    _keys = std::move(keys);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd,
                                      float valueEnd) {
    if (timeStart == timeEnd) {
        return AnimationCurve{Keyframe{timeStart, valueStart}};
    }
    // From (0, 1) to (2, 5) the slope is 2, and Evaluate(1) gives 0.5 + 0.5 + 2.5 - 0.5 = 3, the
    // midpoint. Equal times returned above, so this never divides by zero.
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve{Keyframe{timeStart, valueStart, 0.0f, slope},
                          Keyframe{timeEnd, valueEnd, slope, 0.0f}};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd,
                                         float valueEnd) {
    if (timeStart == timeEnd) {
        return AnimationCurve{Keyframe{timeStart, valueStart}};
    }
    // Tangents default to zero, which flattens both ends: a quarter of the way through time, the
    // value has covered 0.15625 of its change.
    return AnimationCurve{Keyframe{timeStart, valueStart}, Keyframe{timeEnd, valueEnd}};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    // Equal times need no check here, since SetKeys merges the two keys into one.
    return AnimationCurve{Keyframe{timeStart, value}, Keyframe{timeEnd, value}};
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) {
        return 0.0f;
    }
    // Written so that a NaN time takes the first key's value rather than a segment past the end.
    if (!(time > _keys.front().Time)) {
        return _keys.front().Value;
    }
    // Together with the first-key test, this guarantees that the search below finds a key with
    // another before it.
    if (time >= _keys.back().Time) {
        return _keys.back().Value;
    }
    // The segment [left, right) holding time: right is the first key later than time.
    const auto right = std::upper_bound(_keys.begin(), _keys.end(), time,
                                        [](float t, const Keyframe& key) { return t < key.Time; });
    const Keyframe& k1 = *right;
    const Keyframe& k0 = *(right - 1);
    // A non-finite slope on either side makes a step. Returning early also keeps infinity out of
    // the products below, where infinity times a zero weight would be NaN.
    if (!std::isfinite(k0.OutTangent) || !std::isfinite(k1.InTangent)) {
        return k0.Value;
    }
    const float span = k1.Time - k0.Time;
    const float s = (time - k0.Time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Hermite basis; the slopes are per unit of time, so they scale by the segment's length.
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * k0.Value + h10 * k0.OutTangent * span + h01 * k1.Value + h11 * k1.InTangent * span;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // The first key not earlier than the new one is both the only possible duplicate and the
    // insertion point that keeps the order.
    const auto at = std::lower_bound(_keys.begin(), _keys.end(), key, EarlierThan);
    if (at != _keys.end() && at->Time == key.Time) {
        return -1;
    }
    const auto index = at - _keys.begin();
    _keys.insert(at, key);
    return static_cast<int>(index);
}

} // namespace Engine
