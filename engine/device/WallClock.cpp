/*
 * Turns the system clock's UTC time into local ticks by adding the epoch offset and the zone
 * offset.
 */
#include "engine/device/WallClock.h"

#include <chrono>
#include <ctime>

namespace Engine {

std::int64_t WallClock::SystemNowTicks() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    long offsetSeconds = 0;
    // If the conversion fails, the offset stays 0 and the result is UTC.
    if (localtime_r(&seconds, &local) != nullptr) {
        offsetSeconds = local.tm_gmtoff;
    }
    // One tick is 100 nanoseconds, hence the division.
    const auto sinceEpoch = duration_cast<nanoseconds>(now.time_since_epoch()).count() / 100;
    return UNIX_EPOCH_TICKS + sinceEpoch +
           static_cast<std::int64_t>(offsetSeconds) * TICKS_PER_SECOND;
}

} // namespace Engine
