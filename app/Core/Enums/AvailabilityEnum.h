#pragma once

namespace PlatformBase {

/// The availability of a content position.
enum class AvailabilityEnum : int {
    Free = 0,
    Reward = 1,
    Undefined = 5,
};

} // namespace PlatformBase
