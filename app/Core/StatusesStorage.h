#pragma once

#include <functional>
#include <string_view>

namespace GameApp {

/// The feature switches and run flags. Built at start-up from the setting asset
/// "GameLocalSetting" (only while the hub's `Statuses` is still empty, so they keep their values
/// across scene reloads); the debug console changes some of them while the game runs.
class StatusesStorage {
public:
    /// Reads one bool parameter of a setting asset by name; a name the asset lacks reads false.
    using ReadSwitch = std::function<bool(std::string_view name)>;

    /// The initial values.
    StatusesStorage() = default;

    /// From the initial values, then "UseEncryption", "UseAds", "UseAnalytics", "UsePush",
    /// "UseParentalControl", "UsePromo" and "DebugApp" read in that order through `read` (the
    /// asset's bool getter), so a switch the asset lacks is off.
    explicit StatusesStorage(const ReadSwitch& read);

    /// Records are enciphered on save when on.
    bool UseEncryption = true;
    bool UseAds = true;
    bool UseAnalytics = true;
    bool UsePush = true;
    bool UseParentalControl = true;
    /// Read and settable; nothing tests it.
    bool UsePromo = true;
    /// Set by the launch step of the application shell, cleared by its restart; not from the asset.
    bool AppLaunched = false;
    bool DebugApp = true;
    /// Whether the internet was unavailable when the catalogue update completed; not from the
    /// asset.
    bool StartWithoutInternet = false;
};

} // namespace GameApp
