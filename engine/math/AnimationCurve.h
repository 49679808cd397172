#pragma once

#include "engine/math/Keyframe.h"

#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

namespace Engine {

/// A float function of time given by keys and cubic Hermite segments between them (easing for
/// tweens, gameplay tunings). Keys are kept sorted by time, at most one per time. Outside the
/// key range the curve holds the first or last value; a curve without keys is 0 everywhere.
class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Keys in any order; of keys with equal times the first is kept.
    explicit AnimationCurve(std::vector<Keyframe> keys);
    AnimationCurve(std::initializer_list<Keyframe> keys);

    /// A straight line from (timeStart, valueStart) to (timeEnd, valueEnd), held beyond; one key
    /// when the times are equal.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    /// An S-curve with flat ends from (timeStart, valueStart) to (timeEnd, valueEnd); one key when
    /// the times are equal.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd,
                                    float valueEnd);
    /// `value` from timeStart to timeEnd (two flat keys).
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    /// The curve's value at `time`. Allocation-free; O(log n) in the number of keys.
    float Evaluate(float time) const;

    /// Inserts a key in time order and returns its index, or -1 (and changes nothing) when a key
    /// already sits at that time.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value}); }
    /// Replaces all keys, as the constructor takes them.
    void SetKeys(std::vector<Keyframe> keys);

    std::span<const Keyframe> Keys() const { return _keys; }
    int Length() const { return static_cast<int>(_keys.size()); }

    /// The JSON form (engine/json): the key list, read back through `SetKeys` (see README).
    using JsonSurrogate = std::vector<Keyframe>;
    std::vector<Keyframe> ToJsonSurrogate() const { return _keys; }
    static AnimationCurve FromJsonSurrogate(std::vector<Keyframe> keys) {
        return AnimationCurve(std::move(keys));
    }

    /// Equal when the keys are equal, exactly.
    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Keyframe> _keys;
};

} // namespace Engine
