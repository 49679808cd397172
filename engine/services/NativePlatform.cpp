/*
 * Stands in for the device services of a phone: requests go into one in-order list and to the log,
 * and answers come from values set beforehand. An address passes a scheme check before anything is
 * recorded as opened, and leaves the process only in launch mode, as an argument to a spawned
 * opener. Store pages take the same path as plain addresses. Device texts are read from the
 * machine once, at construction, and can be replaced afterwards.
 */
#include "engine/services/NativePlatform.h"

#include "engine/context/ContextSlots.h"
#include "engine/log/Debug.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/utsname.h>

extern char** environ;

namespace Engine {

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char above 0x7f can become.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Starts the desktop's opener on `url` without a shell; the child is not waited for (the
// opener returns at once and the process reaps it at exit).
void Launch(const std::string& url) {
    std::string program = "xdg-open";
    std::string argument = url;
    // posix_spawnp wants mutable, null-terminated argument strings, hence the local copies of
    // both; the address stays one argument, whatever spaces or quotes it holds.
    std::array<char*, 3> argv{program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        Debug::LogWarning("[Native]: could not start the url opener [" +
                          std::string(std::strerror(error)) + "]");
    }
}

} // namespace

NativePlatform& NativePlatform::Current() {
    return RequireCurrent(ContextSlots::installed.native, "NativePlatform");
}

void NativePlatform::SetCurrent(NativePlatform* platform) {
    ContextSlots::installed.native = platform;
}

NativePlatform::NativePlatform() {
    utsname name{};
    if (uname(&name) == 0) {
        _deviceModel = name.machine;
        _operatingSystem = std::string(name.sysname) + " " + name.release;
    } else {
        _deviceModel = "unknown";
        _operatingSystem = "unknown";
    }
}

bool NativePlatform::IsOpenableUrl(std::string_view url) {
    if (std::any_of(url.begin(), url.end(),
                    [](unsigned char c) { return c < 0x20 || c == 0x7f; })) {
        return false;
    }
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos) {
        return false;
    }
    const std::string scheme = Lower(url.substr(0, colon));
    const std::string_view rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") {
        // A web address needs its authority ("//host").
        return rest.size() > 2 && rest.substr(0, 2) == "//";
    }
    return (scheme == "mailto" || scheme == "market") && !rest.empty();
}

bool NativePlatform::OpenUrl(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Debug::LogWarning("[Native]: refused to open url [" + std::string(url) + "]");
        return false;
    }
    Record("OpenUrl", {std::string(url)});
    Debug::Log("[Native]: open url [" + std::string(url) + "]");
    if (_openMode == UrlOpenMode::Launch) {
        Launch(std::string(url));
    }
    return true;
}

// Records its own entry before the address is checked, so an accepted address leaves two requests,
// "OpenInAppStore" then "OpenUrl", and a refused one leaves the first alone.
bool NativePlatform::OpenInAppStore(std::string_view url) {
    Record("OpenInAppStore", {std::string(url)});
    return OpenUrl(url);
}

void NativePlatform::SetActivityIndicatorStyle(ActivityIndicatorStyle style) {
    _activityStyle = style;
}

void NativePlatform::StartActivityIndicator() {
    _activityRunning = true;
    const char* style = _activityStyle == ActivityIndicatorStyle::Small ? "Small" : "Large";
    Record("ActivityIndicator", {"Start", style});
    Debug::Log(std::string("[Native]: activity indicator started [") + style + "]");
}

void NativePlatform::StopActivityIndicator() {
    _activityRunning = false;
    Record("ActivityIndicator", {"Stop"});
    Debug::Log("[Native]: activity indicator stopped");
}

void NativePlatform::Share(std::string_view title, std::string_view text) {
    Record("Share", {std::string(title), std::string(text)});
    Debug::Log("[Native]: share [" + std::string(title) + "] [" + std::string(text) + "]");
}

bool NativePlatform::HasLaunchIntent(std::string_view packageName) {
    Record("PackageQuery", {std::string(packageName)});
    // The query is already recorded here, so a scripted failure still shows up in the requests.
    if (_queryFailure) {
        throw NativeError(*_queryFailure);
    }
    return _installed.find(packageName) != _installed.end();
}

void NativePlatform::Record(std::string kind, std::vector<std::string> args) {
    _requests.push_back(NativeRequest{std::move(kind), std::move(args)});
}

} // namespace Engine
