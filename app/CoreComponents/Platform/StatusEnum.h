#pragma once

namespace PlatformBase {

/// The badge the selection screens show for a position ("PlatformBase.StatusEnum"). `Soon` is an
/// announced position that cannot be downloaded.
enum class StatusEnum : int {
    New = 0,
    Free = 1,
    Sale = 2,
    None = 3,
    Soon = 4,
};

} // namespace PlatformBase
