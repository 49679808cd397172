#pragma once

#include "engine/device/NetworkReachability.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

/// The device and application state a content file sets (content/services/Device.json); each
/// member is set only when the file gave a good value for it. The engine context applies it to
/// its facilities (`EngineContext::ApplyDeviceSettings`).
struct DeviceSettings {
    std::optional<std::string> systemLanguage;
    std::optional<NetworkReachability> reachability;
    std::optional<int> screenWidth;
    std::optional<int> screenHeight;
    std::optional<int> sleepTimeout;
    std::optional<int> targetFrameRate;
    std::optional<bool> multiTouch;
    std::optional<std::vector<std::string>> qualityLevels;
    std::optional<int> quality;
    std::optional<bool> backKeyLeavesApp;
    std::optional<std::string> productName;
    std::optional<std::string> version;
    std::optional<std::string> deviceModel;
    std::optional<std::string> operatingSystem;
};

/// Reads `file` under `folder` (by the content file rule):
///
///     { "systemLanguage": "English", "reachability": "LocalNetwork",
///       "screen": {"width": 1920, "height": 1080}, "sleepTimeout": "never",
///       "targetFrameRate": 60, "multiTouch": false,
///       "quality": {"levels": ["Low", "Medium", "High"], "current": 2},
///       "backKeyLeavesApp": false, "productName": "Vehicles", "version": "1.0",
///       "deviceModel": "Pixel", "operatingSystem": "Android 13" }
///
/// "reachability" is "None", "Carrier" or "LocalNetwork"; "sleepTimeout" is seconds (1 or more),
/// "never" or "system"; "targetFrameRate" is 1 to 1000 or -1 (the player's own); a screen side is
/// 1 to 16384 pixels; "quality" levels are non-empty names and "current" an index into them (or
/// into the levels in use when the file names none; an index out of range is clamped with a
/// warning when applied). Every member is optional. A bad value (wrong type, out of range,
/// unknown name) is refused with one error line naming the file and its path, and the rest is
/// read. A file that does not read gives nothing, after one error line.
std::optional<DeviceSettings> ReadDeviceSettings(const std::filesystem::path& folder,
                                                 const std::filesystem::path& file = "Device.json");

} // namespace Engine
