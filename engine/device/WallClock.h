#pragma once

#include <cstdint>
#include <functional>

namespace Engine {

/// The device's local date and time as a count of 100-nanosecond ticks since midnight of
/// 1 January of the year 1 (the count saved records keep, such as the time a reward was last
/// shown). Tests inject a source; without one it is the system clock in the local time zone.
class WallClock {
public:
    using Source = std::function<std::int64_t()>;

    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
    /// Ticks from the year 1 to 1970-01-01.
    static constexpr std::int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;

    /// The local time now, in ticks.
    std::int64_t NowTicks() const { return _source ? _source() : SystemNowTicks(); }
    /// Answers `NowTicks` from `source` (an empty one goes back to the system clock).
    void SetSource(Source source) { _source = std::move(source); }

    /// The system clock in the local time zone, in ticks.
    static std::int64_t SystemNowTicks();

private:
    Source _source;
};

} // namespace Engine
