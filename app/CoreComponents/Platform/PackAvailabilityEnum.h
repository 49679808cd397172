#pragma once

namespace PlatformBase {

/// Where a pack is offered ("PlatformBase.PackAvailabilityEnum"): `Everywhere` packs are shown by
/// the selection screens and their positions get saved states; `Nowhere` packs are not shown.
enum class PackAvailabilityEnum : int {
    Everywhere = 0,
    Nowhere = 3,
};

} // namespace PlatformBase
