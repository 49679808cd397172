#pragma once

#include "engine/async/Task.h"
#include "engine/reflect/Delegate.h"
#include "engine/reflect/MulticastDelegate.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

/// The state of a remote-configuration fetch when it completed.
enum class RemoteConfigRequestStatus : int { None = 0, Failed = 1, Success = 2, Pending = 3 };
/// Where the configuration in use after a fetch came from.
enum class RemoteConfigOrigin : int { Default = 0, Cached = 1, Remote = 2 };

struct RemoteConfigFetchResult {
    RemoteConfigRequestStatus Status = RemoteConfigRequestStatus::None;
    RemoteConfigOrigin Origin = RemoteConfigOrigin::Default;
};

/// One fetched configuration: typed reads by key, each giving its default when the key is absent
/// or holds another type.
class RemoteConfig {
public:
    explicit RemoteConfig(nlohmann::ordered_json values)
        : _values(std::move(values)) {}

    float GetFloat(const std::string& key, float defaultValue) const;
    int GetInt(const std::string& key, int defaultValue) const;
    bool GetBool(const std::string& key, bool defaultValue) const;
    std::string GetString(const std::string& key, const std::string& defaultValue) const;
    bool HasKey(const std::string& key) const { return _values.contains(key); }

private:
    nlohmann::ordered_json _values;
};

/// Where the backend services' initialisation stands.
enum class BackendState { Uninitialized, Initializing, Initialized, Failed };

/// How a backend operation failed, as its task's exception: initialisation, or a sign-in refused
/// (authentication) or not answered (request), with the service's message.
class BackendError : public std::runtime_error {
public:
    enum class Kind { Initialization, Authentication, Request };

    BackendError(Kind kind, const std::string& message)
        : std::runtime_error(message)
        , _kind(kind) {}
    Kind GetKind() const { return _kind; }

private:
    Kind _kind;
};

/// The stand-in for the outside backend services: initialisation, anonymous sign-in and remote
/// configuration.
///
/// The configuration is the file "remote-config.json" of the data folder,
///
///     { "environments": { "<environment id>": { "Speed": 2.5, "SkipIntro": true } } }
///
/// or, when `ConfigUrl` is set, the same document fetched from that address through `UrlReader`.
/// A fetch reads it on a worker thread and completes on the main thread (through the main-thread
/// dispatcher that was current when it started): with `Success`/`Remote` and the environment's
/// values (an environment the document lacks has none), which are also kept as
/// "remote-config.cache.json"; on failure with `Failed` and the cached copy (`Cached`) or no
/// configuration at all (`Default`). A document (or cache) that does not parse, nests too deep or
/// has a member of the wrong type ("environments" or the environment not an object) is refused
/// with one error line naming it and the problem, as a failed fetch. Tests make the next fetches or
/// sign-ins fail. Main thread, except the worker.
class BackendServices {
public:
    /// Reads the document at a URL; nullopt when it could not be fetched.
    using UrlReader = std::function<std::optional<std::string>(const std::string& url)>;

    /// Works in `dataFolder` (the persistent data folder when empty).
    explicit BackendServices(std::filesystem::path dataFolder = {});
    /// Waits for a running fetch; its completion is dropped.
    ~BackendServices();
    BackendServices(const BackendServices&) = delete;
    BackendServices& operator=(const BackendServices&) = delete;

    /// Initialises the services: `State` is `Initializing` until the task completes in the next
    /// frame's task pump, then `Initialized`; with `FailInitialize` set it is `Failed` and the
    /// task faults with an initialisation `BackendError`. Once initialised, a call completes at
    /// once; while initialising, it waits for the same outcome.
    Task<> Initialize();
    BackendState State() const { return _state; }

    /// Signs in without credentials: `done(true, playerId)` on the main thread, with an id kept
    /// in the data folder across runs; `done(false, "")` when told to fail.
    void SignInAnonymously(Delegate<void(bool, const std::string&)> done);
    /// The same as a task that gives the player id in the next frame's task pump, or faults with
    /// the `BackendError` of `SignInFailure` (authentication when only `FailSignIn` is set).
    Task<std::string> SignInAnonymouslyAsync();
    bool IsSignedIn() const { return !_playerId.empty(); }
    const std::string& PlayerId() const { return _playerId; }

    /// The environment whose values a fetch takes (null: none, which no document names).
    void SetEnvironmentId(std::optional<std::string> environmentId);
    void SetCustomUserId(std::string userId) { _customUserId = std::move(userId); }
    const std::string& CustomUserId() const { return _customUserId; }

    /// Starts a fetch; the attributes are kept for inspection (the stand-in sends nothing).
    void FetchConfigs(nlohmann::json userAttributes, nlohmann::json appAttributes);
    /// Called on the main thread when a fetch completes, failed ones included.
    MulticastDelegate<void(const RemoteConfigFetchResult&)> FetchCompleted;
    /// The configuration the last completed fetch produced, or null before one did.
    const RemoteConfig* AppConfig() const { return _config.get(); }
    const nlohmann::json& LastAppAttributes() const { return _appAttributes; }

    /// An HTTP address of the configuration document instead of the data-folder file ("" for
    /// none).
    std::string ConfigUrl;
    /// How a URL is read; by default nothing can be (this build has no HTTP client).
    UrlReader ReadUrl;

    /// Test switches: the next fetches (or sign-ins) fail while set.
    bool FailFetches = false;
    bool FailSignIn = false;
    bool FailInitialize = false;
    /// The kind of sign-in failure to give, and its message.
    std::optional<BackendError::Kind> SignInFailure;
    std::string FailureMessage = "the backend services are not reachable";

    static constexpr const char* CONFIG_FILE = "remote-config.json";
    static constexpr const char* CACHE_FILE = "remote-config.cache.json";
    static constexpr const char* PLAYER_FILE = "backend-player-id.txt";

private:
    struct Outcome {
        RemoteConfigFetchResult result;
        std::optional<nlohmann::ordered_json> values;
        // Documents that were refused, each "file: why", logged on the main thread.
        std::vector<std::string> problems;
    };
    struct Alive {};

    static Outcome Fetch(const std::filesystem::path& dataFolder,
                         const std::optional<std::string>& environmentId, const std::string& url,
                         const UrlReader& reader, bool fail);
    void Complete(Outcome outcome);
    // The player id, made and kept in the data folder on the first sign-in.
    const std::string& EnsurePlayerId();
    void JoinWorker();

    std::filesystem::path _dataFolder;
    BackendState _state = BackendState::Uninitialized;
    std::optional<std::string> _environmentId;
    std::string _customUserId;
    std::string _playerId;
    nlohmann::json _appAttributes;
    std::unique_ptr<RemoteConfig> _config;
    std::thread _worker;
    // Completions posted to the main thread hold this weakly, so a gone service gets none.
    std::shared_ptr<Alive> _alive = std::make_shared<Alive>();
};

} // namespace Engine
