#pragma once

#include "app/Core/Records/PermissionData.h"

#include <string_view>
#include <vector>

namespace PlatformBase {
class Platform;
}

namespace GameApp {

/// Memory-only data of one run that the application shell fills during start-up.
class CommonInternalStorage {
public:
    /// The loaded content catalogue (not owned; the application shell keeps it), or null.
    PlatformBase::Platform* CurrentPlatform() const { return _currentPlatform; }
    void SetCurrentPlatform(PlatformBase::Platform* platform) { _currentPlatform = platform; }

    /// A rewarded advertisement unlocked a track in this run.
    bool RewardAdsForTrackWasShown = false;
    /// The runtime permissions asked for, with their outcome.
    std::vector<PermissionData> PermissionStates;
    bool RepeatGDPRRequest = false;

    /// False when some entry is required and not granted, after logging "[GameApp]: required
    /// permission [...] not allowed" with the first such permission; true otherwise.
    bool RequiredPermissionAccept() const;

    /// Whether the first entry for `permission` was granted; true (with a log line) when there
    /// is none.
    bool operator[](AndroidPermission permission) const;

private:
    PlatformBase::Platform* _currentPlatform = nullptr;
};

/// The permission's name as the logs show it ("INTERNET").
std::string_view ToString(AndroidPermission permission);

} // namespace GameApp
