#pragma once

#include <cstdint>

namespace Engine {

/// A seedable pseudo-random source (xoshiro256**, seeded through SplitMix64). Not for secrets:
/// use `Guid` or the crypto folder for those. One instance belongs to one thread at a time.
class Random {
public:
    /// A fresh seed from the process-wide seed sequence: instances made one after the other (in
    /// any thread) draw different sequences.
    Random();
    /// The same seed always gives the same sequence, on every platform.
    explicit Random(std::uint64_t seed);

    /// Uniform in [0, 2147483647): never the maximum int.
    int Next();
    /// Uniform in [0, maxValue); 0 when `maxValue` is 0. A negative `maxValue` throws
    /// std::out_of_range.
    int Next(int maxValue);
    /// Uniform in [minValue, maxValue); `minValue` when both are equal. `minValue > maxValue`
    /// throws std::out_of_range.
    int Next(int minValue, int maxValue);
    /// Uniform in [0, 1), in steps of 2^-53.
    double NextDouble();

    /// Uniform in [min, max] with both ends reachable: one of 2^24 + 1 evenly spaced points, the
    /// first exactly `min` and the last exactly `max`. The ends may come in either order; the
    /// result always lies between them. The one helper for inclusive float ranges.
    float Range(float min, float max);

    /// The process-wide source of the main thread (and of anything not handed its own source).
    static Random& Shared();
    /// Makes the shared source, and the seed sequence that default-constructed sources draw
    /// from, start over deterministically from `seed` (tests, replays). Main thread only.
    static void SeedShared(std::uint64_t seed);

private:
    std::uint64_t NextBits();
    /// Uniform in [0, bound), without modulo bias; `bound` must be positive.
    std::uint64_t NextBelow(std::uint64_t bound);

    std::uint64_t _state[4];
};

} // namespace Engine
