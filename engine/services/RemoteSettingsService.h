#pragma once

#include "engine/reflect/MulticastDelegate.h"
#include "engine/services/BackendServices.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

/// The stand-in for the engine's own remote-settings service: a flat set of typed values that an
/// update replaces.
///
/// The values are the JSON object in the file "remote-settings.json" of the data folder,
/// `{"Key": value, ...}`. `ForceUpdate` reads it now and completes on the main thread (through
/// the dispatcher current at the call): a readable object replaces the values, raises `Updated`
/// and then `Completed(true, changed, 200)`; a missing file completes with
/// `Completed(false, false, 404)`, a malformed one (not JSON, not an object, nested too deep)
/// with `(false, false, 500)` after one error line naming the file, and a scripted
/// failure (`FailUpdates`) with `(false, false, 0)`; the values stay as they were. Main thread.
class RemoteSettingsService {
public:
    /// Works in `dataFolder` (the persistent data folder when empty).
    explicit RemoteSettingsService(std::filesystem::path dataFolder = {});
    RemoteSettingsService(const RemoteSettingsService&) = delete;
    RemoteSettingsService& operator=(const RemoteSettingsService&) = delete;

    /// Starts an update; it completes at the next pump of the main-thread dispatcher.
    void ForceUpdate();

    /// Raised when an update took new values, before `Completed`.
    MulticastDelegate<void()> Updated;
    /// Raised when an update ends: (values came from the server, they changed, response code).
    MulticastDelegate<void(bool, bool, int)> Completed;

    /// Typed reads by key; each gives its default when the key is absent or holds another type.
    float GetFloat(const std::string& key, float defaultValue) const {
        return _values.GetFloat(key, defaultValue);
    }
    int GetInt(const std::string& key, int defaultValue) const {
        return _values.GetInt(key, defaultValue);
    }
    bool GetBool(const std::string& key, bool defaultValue) const {
        return _values.GetBool(key, defaultValue);
    }
    std::string GetString(const std::string& key, const std::string& defaultValue) const {
        return _values.GetString(key, defaultValue);
    }

    /// Test switch: the next updates fail while set.
    bool FailUpdates = false;

    static constexpr const char* SETTINGS_FILE = "remote-settings.json";

private:
    struct Alive {};

    void Complete(bool fail, const std::string& document, bool found);

    std::filesystem::path _dataFolder;
    nlohmann::ordered_json _document = nlohmann::ordered_json::object();
    RemoteConfig _values{nlohmann::ordered_json::object()};
    // Completions posted to the main thread hold this weakly, so a gone service gets none.
    std::shared_ptr<Alive> _alive = std::make_shared<Alive>();
};

} // namespace Engine
