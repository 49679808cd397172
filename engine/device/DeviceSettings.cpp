/*
 * Reads a JSON file of device settings into optional fields, where an empty field means the value
 * was absent or refused. A file that cannot be read, does not parse or is not an object gives no
 * settings at all. Past that point a bad value costs only itself: the views collect problems in
 * one shared list, reading goes on, and the list is logged at the end. The quality levels are read
 * before the current level because their count limits it.
 */
#include "engine/device/DeviceSettings.h"

#include "engine/json/JsonApply.h"
#include "engine/json/JsonError.h"
#include "engine/json/JsonParse.h"
#include "engine/json/JsonView.h"
#include "engine/log/Debug.h"
#include "engine/storage/ContentFile.h"

namespace Engine {

namespace {

constexpr std::uintmax_t kMaxDeviceFileBytes = 1u << 20;
constexpr std::int64_t kMaxScreenSide = 16384;
constexpr std::int64_t kMaxFrameRate = 1000;
constexpr std::int64_t kMaxSleepSeconds = 24 * 60 * 60;

std::optional<NetworkReachability> ReachabilityNamed(const std::string& name) {
    if (name == "None") {
        return NetworkReachability::NotReachable;
    }
    if (name == "Carrier") {
        return NetworkReachability::ReachableViaCarrierDataNetwork;
    }
    if (name == "LocalNetwork") {
        return NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    return std::nullopt;
}

// Narrowing to int relies on the bounds the callers pass; the largest is 2^30, which fits a 32-bit
// int.
std::optional<int> Int(const JsonView& view, std::string_view key, std::int64_t min,
                       std::int64_t max) {
    std::optional<std::int64_t> value = view.Integer(key, min, max);
    return value ? std::optional<int>(static_cast<int>(*value)) : std::nullopt;
}

} // namespace

std::optional<DeviceSettings> ReadDeviceSettings(const std::filesystem::path& folder,
                                                 const std::filesystem::path& file) {
    const std::string where = (folder / file).string();
    std::string error;
    std::optional<std::string> text = ReadContentFile(folder, file, kMaxDeviceFileBytes, error);
    if (!text) {
        Debug::LogError("[Device]: " + error);
        return std::nullopt;
    }
    nlohmann::ordered_json json;
    try {
        json = JsonParse(*text);
    } catch (const JsonError& parseError) {
        Debug::LogError("[Device]: " + where + ": " + parseError.what());
        return std::nullopt;
    }
    std::vector<JsonProblem> problems;
    JsonView root(json, problems);
    // Checked before any member is read, since the rest of the function looks up keys on this
    // root.
    if (!root.ExpectObject()) {
        Debug::LogError("[Device]: " + where + ": " + JsonProblemsText(problems));
        return std::nullopt;
    }

    DeviceSettings settings;
    settings.systemLanguage = root.Text("systemLanguage");
    if (std::optional<std::string> name = root.Text("reachability")) {
        // An unknown name leaves the field empty and is reported under its key, while the other
        // settings are still read.
        settings.reachability = ReachabilityNamed(*name);
        if (!settings.reachability) {
            root.Problem("reachability",
                         "expected \"None\", \"Carrier\" or \"LocalNetwork\", not \"" + *name +
                             "\"");
        }
    }
    if (std::optional<JsonView> screen = root.Object("screen")) {
        settings.screenWidth = Int(*screen, "width", 1, kMaxScreenSide);
        settings.screenHeight = Int(*screen, "height", 1, kMaxScreenSide);
    }
    if (std::optional<JsonView> sleep = root.Member("sleepTimeout")) {
        // The type is tested first so that a number is not read as text and falls through to the
        // seconds branch. Seconds start at 1, so the -1 and -2 stored for the two words cannot be
        // mistaken for a duration.
        if (std::optional<std::string> word =
                sleep->Value().is_string() ? sleep->AsText() : std::nullopt) {
            if (*word == "never") {
                settings.sleepTimeout = -1;
            } else if (*word == "system") {
                settings.sleepTimeout = -2;
            } else {
                sleep->Problem("expected \"never\", \"system\" or seconds, not \"" + *word + "\"");
            }
        } else {
            settings.sleepTimeout = Int(root, "sleepTimeout", 1, kMaxSleepSeconds);
        }
    }
    // Read without bounds because the accepted values are not one range: -1 and 1 to 1000 pass,
    // while 0 and -2 are reported.
    if (root.Has("targetFrameRate")) {
        std::optional<std::int64_t> rate = root.Integer("targetFrameRate");
        if (rate && (*rate == -1 || (*rate >= 1 && *rate <= kMaxFrameRate))) {
            settings.targetFrameRate = static_cast<int>(*rate);
        } else if (rate) {
            root.Problem("targetFrameRate", "expected 1 to 1000 frames per second or -1");
        }
    }
    settings.multiTouch = root.Bool("multiTouch");
    if (std::optional<JsonView> quality = root.Object("quality")) {
        if (std::optional<JsonView> levels = quality->Array("levels")) {
            std::vector<std::string> names;
            // Comparing with this count shows whether this list itself added a problem, whatever
            // came before. One bad entry drops the whole list: with "Low" and an empty text, "Low"
            // is collected but not stored, as skipping an entry would shift the indices after it.
            const std::size_t before = problems.size();
            levels->ForEach([&](JsonView level) {
                std::optional<std::string> name = level.AsText();
                if (name && name->empty()) {
                    level.Problem("expected a quality level name, not an empty text");
                } else if (name) {
                    names.push_back(std::move(*name));
                }
            });
            if (names.empty() && problems.size() == before) {
                levels->Problem("expected at least one quality level");
            } else if (problems.size() == before) {
                settings.qualityLevels = std::move(names);
            }
        }
        // Three accepted levels allow a current level of 0 to 2. Without an accepted list there is
        // no count to check against, so only the wide bound of 2^30 applies.
        const std::int64_t last =
            settings.qualityLevels ? static_cast<std::int64_t>(settings.qualityLevels->size()) - 1
                                   : std::int64_t{1} << 30;
        settings.quality = Int(*quality, "current", 0, last);
    }
    settings.backKeyLeavesApp = root.Bool("backKeyLeavesApp");
    settings.productName = root.Text("productName");
    settings.version = root.Text("version");
    settings.deviceModel = root.Text("deviceModel");
    settings.operatingSystem = root.Text("operatingSystem");

    // Logs one line per problem, so each refused value is reported separately with the file's
    // path.
    for (const JsonProblem& problem : problems) {
        Debug::LogError("[Device]: " + where + ": " + JsonProblemsText({problem}) +
                        "; the value is refused");
    }
    return settings;
}

} // namespace Engine
