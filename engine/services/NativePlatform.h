#pragma once

#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// One thing the game asked of the device, as the stand-in recorded it.
struct NativeRequest {
    /// "OpenUrl", "OpenInAppStore", "ActivityIndicator", "Share", "PackageQuery".
    std::string kind;
    std::vector<std::string> args;

    friend bool operator==(const NativeRequest&, const NativeRequest&) = default;
};

/// Thrown by `NativePlatform::HasLaunchIntent` when a test scripts the package query to fail.
class NativeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Styles of the platform's activity indicator.
enum class ActivityIndicatorStyle { Small, Large };

/// How `NativePlatform::OpenUrl` "opens" an accepted address.
enum class UrlOpenMode {
    /// Records and logs the request only (headless runs, tests, this machine's default).
    Record,
    /// Also hands the address to the desktop's opener ("xdg-open"), started directly with an
    /// argument vector (no shell), without waiting for it.
    Launch,
};

/// The device services a phone offers the game (opening addresses and store pages, the activity
/// indicator, the share sheet, installed-app queries, device description), standing in for the
/// platform. Every call is recorded in `Requests()` and logged with "[Native]: ..."; tests script
/// the answers (installed packages, a failing query, device texts). Main thread only.
class NativePlatform {
public:
    /// The platform of the current engine context; throws `NoCurrentFacility` outside one.
    static NativePlatform& Current();
    /// Puts `platform` in the current context's slot (null empties it); the caller keeps ownership.
    static void SetCurrent(NativePlatform* platform);

    /// Whether an address may be opened: its scheme (case-insensitive) is "http", "https",
    /// "mailto" or the store's "market", and it holds no control characters.
    static bool IsOpenableUrl(std::string_view url);

    /// Opens `url` when `IsOpenableUrl` accepts it (see `UrlOpenMode`) and answers true; any other
    /// address is refused with the warning "[Native]: refused to open url [{0}]" and false.
    bool OpenUrl(std::string_view url);

    /// The store-page object's "OpenInAppStore": records the call and opens `url` as `OpenUrl`.
    bool OpenInAppStore(std::string_view url);

    void SetActivityIndicatorStyle(ActivityIndicatorStyle style);
    void StartActivityIndicator();
    void StopActivityIndicator();
    bool ActivityIndicatorRunning() const { return _activityRunning; }
    ActivityIndicatorStyle GetActivityIndicatorStyle() const { return _activityStyle; }

    /// Opens the share sheet with a title and a text.
    void Share(std::string_view title, std::string_view text);

    /// Whether the package manager has a launch intent for `packageName`: true for the names
    /// given to `SetInstalledPackages`. Throws `NativeError` with the scripted message while
    /// `FailPackageQueries` is set.
    bool HasLaunchIntent(std::string_view packageName);

    /// The device's model, operating system and the application's version, as the mail footer and
    /// the support upload describe the device. By default taken from the machine (uname) and the
    /// build; tests may set them.
    const std::string& DeviceModel() const { return _deviceModel; }
    const std::string& OperatingSystem() const { return _operatingSystem; }
    const std::string& AppVersion() const { return _appVersion; }

    // Scripting (tests, the demo).
    void SetInstalledPackages(std::set<std::string, std::less<>> packages) {
        _installed = std::move(packages);
    }
    /// Makes every package query throw `NativeError` with `message`; an empty optional stops it.
    void FailPackageQueries(std::optional<std::string> message) {
        _queryFailure = std::move(message);
    }
    void SetDeviceModel(std::string model) { _deviceModel = std::move(model); }
    void SetOperatingSystem(std::string os) { _operatingSystem = std::move(os); }
    void SetAppVersion(std::string version) { _appVersion = std::move(version); }
    void SetUrlOpenMode(UrlOpenMode mode) { _openMode = mode; }

    /// Everything asked so far, in order.
    const std::vector<NativeRequest>& Requests() const { return _requests; }
    void ClearRequests() { _requests.clear(); }

    NativePlatform();

private:
    void Record(std::string kind, std::vector<std::string> args);

    std::vector<NativeRequest> _requests;
    std::set<std::string, std::less<>> _installed;
    std::optional<std::string> _queryFailure;
    std::string _deviceModel;
    std::string _operatingSystem;
    std::string _appVersion = "1.0";
    UrlOpenMode _openMode = UrlOpenMode::Record;
    ActivityIndicatorStyle _activityStyle = ActivityIndicatorStyle::Large;
    bool _activityRunning = false;
};

} // namespace Engine
