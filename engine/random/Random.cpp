/*
 * Pseudo-random numbers from a four-word state, which a seed fills through SplitMix64. Integer
 * draws and `Range` go through `NextBelow`, which removes modulo bias, while `NextDouble` uses the
 * raw bits. Generators made without a seed take one from an atomic counter, and `SeedShared`
 * resets both that counter and the shared generator.
 */
#include "engine/random/Random.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <random>
#include <stdexcept>

namespace Engine {

namespace {

constexpr std::uint64_t GOLDEN_GAMMA = 0x9E3779B97F4A7C15ull;

std::uint64_t SplitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += GOLDEN_GAMMA);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// `k` must be 1 to 63, as a shift by 64 is undefined.
std::uint64_t RotateLeft(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

std::uint64_t EntropySeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

/// The counter behind fresh seeds; each seed is a SplitMix64 output of the next counter value,
/// so concurrent callers never share one.
std::atomic<std::uint64_t>& SeedCounter() {
    static std::atomic<std::uint64_t> counter{EntropySeed()};
    return counter;
}

std::uint64_t NextFreshSeed() {
    // Relaxed order is enough, since only the atomic step matters. The step is odd, so the counter
    // passes through all 64-bit values before repeating.
    std::uint64_t state = SeedCounter().fetch_add(GOLDEN_GAMMA, std::memory_order_relaxed);
    return SplitMix64(state);
}

} // namespace

Random::Random()
    : Random(NextFreshSeed()) {}

Random::Random(std::uint64_t seed) {
    std::uint64_t state = seed;
    // Successive outputs differ because the mixing is one-to-one, so even seed 0 cannot give an
    // all-zero state, which `NextBits` would never leave.
    for (std::uint64_t& word : _state) {
        word = SplitMix64(state);
    }
}

std::uint64_t Random::NextBits() {
    const std::uint64_t result = RotateLeft(_state[1] * 5, 7) * 9;
    const std::uint64_t t = _state[1] << 17;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = RotateLeft(_state[3], 45);
    return result;
}

// `bound` must not be 0; callers handle empty ranges first. For bound 6 the threshold is 4,
// leaving a count of accepted values divisible by 6.
std::uint64_t Random::NextBelow(std::uint64_t bound) {
    // Values below 2^64 mod bound would make the low results more likely; draw again.
    const std::uint64_t threshold = (0 - bound) % bound;
    for (;;) {
        const std::uint64_t bits = NextBits();
        if (bits >= threshold) {
            return bits % bound;
        }
    }
}

int Random::Next() {
    return static_cast<int>(NextBelow(std::numeric_limits<int>::max()));
}

int Random::Next(int maxValue) {
    if (maxValue < 0) {
        throw std::out_of_range("Random.Next: maxValue must not be negative");
    }
    return maxValue == 0 ? 0 : static_cast<int>(NextBelow(static_cast<std::uint64_t>(maxValue)));
}

int Random::Next(int minValue, int maxValue) {
    if (minValue > maxValue) {
        throw std::out_of_range("Random.Next: minValue must not be greater than maxValue");
    }
    // Widened because the full `int` span, 2^32 - 1, overflows `int`. `Next(2, 5)` has range 3 and
    // gives 2 to 4.
    const auto range = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxValue) - minValue);
    if (range == 0) {
        return minValue;
    }
    return static_cast<int>(static_cast<std::int64_t>(minValue) +
                            static_cast<std::int64_t>(NextBelow(range)));
}

double Random::NextDouble() {
    // The top 53 bits fill a double's precision exactly, so the result stays below 1.
    return static_cast<double>(NextBits() >> 11) * 0x1.0p-53;
}

float Random::Range(float min, float max) {
    constexpr std::uint64_t STEPS = 1u << 24;
    // The extra step makes both ends reachable.
    const std::uint64_t step = NextBelow(STEPS + 1);
    // The ends are returned as given: interpolation could miss them by a rounding step.
    if (step == 0) {
        return min;
    }
    if (step == STEPS) {
        return max;
    }
    const double t = static_cast<double>(step) / static_cast<double>(STEPS);
    // Computed in double so that `max - min` cannot overflow a float. The bounds may come in
    // either order.
    const auto value = static_cast<float>(
        static_cast<double>(min) + (static_cast<double>(max) - static_cast<double>(min)) * t);
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

Random& Random::Shared() {
    static Random shared;
    return shared;
}

void Random::SeedShared(std::uint64_t seed) {
    Shared() = Random(seed);
    std::uint64_t state = seed ^ 0x5EED5EED5EED5EEDull;
    // Stored last: the first `Shared()` call itself takes a fresh seed, and this discards that
    // step, so later fresh seeds repeat for the same `seed`.
    SeedCounter().store(SplitMix64(state), std::memory_order_relaxed);
}

} // namespace Engine
