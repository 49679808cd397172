#pragma once

#include <functional>
#include <string>

namespace GameApp {

class IRemoteProvider;

/// What the setting assets and the remote-settings component read of the application hub: its
/// remote provider and two of its statuses. The hub sets these when it is built; until then there
/// is no provider, the internet counts as available (as before the first connectivity check) and
/// "DebugApp" is off. Tests set and `Reset` them. Main thread only.
struct SettingHubLink {
    static std::function<IRemoteProvider*()> RemoteProvider;
    static std::function<bool()> InternetAvailable;
    static std::function<bool()> DebugApp;
    static std::function<std::string()> UserId;

    static IRemoteProvider* GetRemoteProvider() {
        return RemoteProvider ? RemoteProvider() : nullptr;
    }
    static bool IsInternetAvailable() { return InternetAvailable ? InternetAvailable() : true; }
    static bool IsDebugApp() { return DebugApp ? DebugApp() : false; }
    static std::string GetUserId() { return UserId ? UserId() : std::string(); }
    static void Reset() {
        RemoteProvider = nullptr;
        InternetAvailable = nullptr;
        DebugApp = nullptr;
        UserId = nullptr;
    }
};

} // namespace GameApp
