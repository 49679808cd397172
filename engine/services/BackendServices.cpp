/*
 * Runs initialisation, anonymous sign-in and configuration fetches out of one data folder, or a
 * caller-supplied URL reader for the configuration. FetchConfigs copies its settings into a worker
 * thread, where Fetch reads, checks and caches the values; the Outcome then goes through the
 * main-thread dispatcher to Complete, which installs the configuration and raises FetchCompleted.
 * Coroutines and posted callbacks hold a weak pointer to _alive and test it before touching a
 * member, since the object may be destroyed while they wait. Both ways of signing in get their id
 * from EnsurePlayerId.
 */
#include "engine/services/BackendServices.h"

#include "engine/async/MainThreadDispatcher.h"
#include "engine/async/TaskWaits.h"
#include "engine/json/JsonApply.h"
#include "engine/json/JsonParse.h"
#include "engine/json/JsonView.h"
#include "engine/log/Debug.h"
#include "engine/storage/FileReplace.h"
#include "engine/storage/PersistentData.h"

#include <fstream>
#include <random>
#include <sstream>

namespace Engine {

namespace {

// Nothing means the file could not be opened; an empty file gives an empty string. Binary mode
// keeps the bytes as stored, with no newline translation.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A failed write is only a warning: the caller goes on with the value it holds in memory, and the
// file is tried again the next time something is saved.
void WriteFileReplacing(const std::filesystem::path& path, const std::string& text) {
    try {
        ReplaceFile(path, text);
    } catch (const std::filesystem::filesystem_error& error) {
        Debug::LogWarning("[RemoteConfig]: cannot write " + path.string() + ": " +
                          error.code().message());
    }
}

// `text` parsed, or nothing with the parser's problem.
std::optional<nlohmann::ordered_json> Parse(const std::string& text,
                                            std::vector<JsonProblem>& problems) {
    // The parse error becomes a problem entry because this also runs on the fetch worker, where an
    // exception leaving the thread function would end the program.
    try {
        return JsonParse(text);
    } catch (const JsonError& error) {
        problems.push_back({{}, error.what()});
        return std::nullopt;
    }
}

// The values of `environmentId` in a configuration document (none when it names no such
// environment); nothing, with the problems, when the document is not of the documented shape.
std::optional<nlohmann::ordered_json>
EnvironmentValues(const std::string& document, const std::optional<std::string>& environmentId,
                  std::vector<JsonProblem>& problems) {
    std::optional<nlohmann::ordered_json> root = Parse(document, problems);
    if (!root) {
        return std::nullopt;
    }
    JsonView view(*root, problems);
    if (!view.ExpectObject()) {
        return std::nullopt;
    }
    std::optional<JsonView> environments = view.Object("environments");
    std::optional<JsonView> found;
    if (environments && environmentId) {
        found = environments->Object(*environmentId);
    }
    // A member of the wrong type has left a problem by now, while a missing one has not. So with
    // the id "dev" and a document that lists only "prod", the result is an empty object, which
    // Fetch counts as a success.
    if (!problems.empty()) {
        return std::nullopt;
    }
    return found ? found->Value() : nlohmann::ordered_json::object();
}

// The cached values: the object written after the last successful fetch.
std::optional<nlohmann::ordered_json> CachedValues(const std::string& text,
                                                   std::vector<JsonProblem>& problems) {
    std::optional<nlohmann::ordered_json> values = Parse(text, problems);
    if (values && !JsonView(*values, problems).ExpectObject()) {
        return std::nullopt;
    }
    return values;
}

// Gives 32 hexadecimal digits, each taken from the low four bits of one draw (0 to 15).
// EnsurePlayerId checks for this length, so the two must change together.
std::string NewPlayerId() {
    std::random_device device;
    std::mt19937_64 generator((static_cast<std::uint64_t>(device()) << 32) ^ device());
    static constexpr char HEX[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) {
        id += HEX[generator() & 15u];
    }
    return id;
}

} // namespace

float RemoteConfig::GetFloat(const std::string& key, float defaultValue) const {
    std::vector<JsonProblem> ignored; // another type gives the default, as documented
    return static_cast<float>(JsonView(_values, ignored).Number(key).value_or(defaultValue));
}

int RemoteConfig::GetInt(const std::string& key, int defaultValue) const {
    std::vector<JsonProblem> ignored;
    // The bounds are those of a 32-bit integer, so the cast to int does not cut off a value that
    // was accepted.
    return static_cast<int>(
        JsonView(_values, ignored).Integer(key, INT32_MIN, INT32_MAX).value_or(defaultValue));
}

bool RemoteConfig::GetBool(const std::string& key, bool defaultValue) const {
    std::vector<JsonProblem> ignored;
    return JsonView(_values, ignored).Bool(key).value_or(defaultValue);
}

std::string RemoteConfig::GetString(const std::string& key, const std::string& defaultValue) const {
    std::vector<JsonProblem> ignored;
    return JsonView(_values, ignored).Text(key).value_or(defaultValue);
}

BackendServices::BackendServices(std::filesystem::path dataFolder)
    : _dataFolder(dataFolder.empty() ? PersistentData::Path() : std::move(dataFolder)) {}

// The join comes first because destroying a std::thread that is still joinable terminates the
// program. _alive goes afterwards with the members, which turns a completion already posted into a
// no-op.
BackendServices::~BackendServices() {
    JoinWorker();
}

void BackendServices::JoinWorker() {
    if (_worker.joinable()) {
        _worker.join();
    }
}

// Reads the file only while no id is in memory. The stored text is accepted by its length alone:
// 32 bytes are kept as they are, while 32 digits and a newline make 33 and are replaced by a new
// id. If the write fails, the id still holds for this run.
const std::string& BackendServices::EnsurePlayerId() {
    if (_playerId.empty()) {
        const std::filesystem::path file = _dataFolder / PLAYER_FILE;
        std::optional<std::string> stored = ReadFile(file);
        _playerId = stored.has_value() && stored->size() == 32 ? *stored : NewPlayerId();
        if (!stored.has_value() || *stored != _playerId) {
            WriteFileReplacing(file, _playerId);
        }
    }
    return _playerId;
}

Task<> BackendServices::Initialize() {
    if (_state == BackendState::Initialized) {
        co_return;
    }
    // Nothing of the services is touched after a wait unless they are still there.
    const std::weak_ptr<Alive> alive = _alive;
    // A second caller does not start another attempt but waits for the first one's outcome. A call
    // made in the Failed state takes the other branch and tries again.
    if (_state == BackendState::Initializing) {
        // Frame by frame: an awaited predicate holding the handle would be a temporary of the
        // await, which this compiler's coroutines may destroy twice.
        while (!alive.expired() && _state == BackendState::Initializing) {
            co_await Yield();
        }
    } else {
        _state = BackendState::Initializing;
        co_await Yield();
        if (!alive.expired()) {
            // The switch is read after the wait, so setting it between the call and the next frame
            // still counts.
            _state = FailInitialize ? BackendState::Failed : BackendState::Initialized;
        }
    }
    if (alive.expired()) {
        throw BackendError(BackendError::Kind::Initialization, "the backend services are gone");
    }
    if (_state == BackendState::Failed) {
        throw BackendError(BackendError::Kind::Initialization, FailureMessage);
    }
}

Task<std::string> BackendServices::SignInAnonymouslyAsync() {
    const std::weak_ptr<Alive> alive = _alive;
    co_await Yield();
    if (alive.expired()) {
        throw BackendError(BackendError::Kind::Request, "the backend services are gone");
    }
    // Either switch makes the sign-in fail, and a kind set in SignInFailure wins. With FailSignIn
    // alone the error is Authentication; with SignInFailure set to Request it is Request, whatever
    // FailSignIn says.
    if (SignInFailure.has_value() || FailSignIn) {
        throw BackendError(SignInFailure.value_or(BackendError::Kind::Authentication),
                           FailureMessage);
    }
    co_return EnsurePlayerId();
}

// The outcome is settled during the call and only the callback is deferred, so after a success
// PlayerId is already filled before done runs.
void BackendServices::SignInAnonymously(Delegate<void(bool, const std::string&)> done) {
    bool ok = !FailSignIn;
    if (ok) {
        EnsurePlayerId();
    }
    std::weak_ptr<Alive> alive = _alive;
    // The id is copied so that the posted callback needs no member of the services.
    std::string id = ok ? _playerId : std::string();
    MainThreadDispatcher::Current().Post([alive, done, ok, id] {
        if (!alive.expired() && !done.IsEmpty()) {
            done(ok, id);
        }
    });
}

void BackendServices::SetEnvironmentId(std::optional<std::string> environmentId) {
    _environmentId = std::move(environmentId);
}

void BackendServices::FetchConfigs(nlohmann::json userAttributes, nlohmann::json appAttributes) {
    (void)userAttributes;
    _appAttributes = std::move(appAttributes);
    JoinWorker(); // one fetch at a time; a second waits for the first to finish reading
    // The fetch goes ahead even so: Fetch finds no reader, gets no document and falls back to the
    // cache.
    if (!ConfigUrl.empty() && !ReadUrl) {
        Debug::LogWarning("[RemoteConfig]: no HTTP client to fetch " + ConfigUrl);
    }
    // Current is asked here, on the calling thread, so the worker posts back to the dispatcher of
    // the thread that started the fetch. That dispatcher must outlive the worker.
    MainThreadDispatcher* dispatcher = &MainThreadDispatcher::Current();
    std::weak_ptr<Alive> alive = _alive;
    // The settings are captured by value, so changing ConfigUrl or the environment during a fetch
    // affects only the next one. The worker itself uses `this` just to pass it on to the posted
    // completion. The join above is also what allows the assignment, since assigning over a
    // joinable thread terminates the program.
    _worker = std::thread([this, dispatcher, alive, folder = _dataFolder, env = _environmentId,
                           url = ConfigUrl, reader = ReadUrl, fail = FailFetches] {
        Outcome outcome = Fetch(folder, env, url, reader, fail);
        dispatcher->Post([this, alive, outcome = std::move(outcome)]() mutable {
            if (!alive.expired()) {
                Complete(std::move(outcome));
            }
        });
    });
}

// Static, and given all it needs as arguments, because it runs on the worker while the main thread
// may be changing the members.
BackendServices::Outcome BackendServices::Fetch(const std::filesystem::path& dataFolder,
                                                const std::optional<std::string>& environmentId,
                                                const std::string& url, const UrlReader& reader,
                                                bool fail) {
    Outcome outcome;
    std::optional<std::string> document;
    if (!fail) {
        if (url.empty()) {
            document = ReadFile(dataFolder / CONFIG_FILE);
        } else if (reader) {
            document = reader(url);
        }
    }
    if (document.has_value()) {
        std::vector<JsonProblem> problems;
        std::optional<nlohmann::ordered_json> values =
            EnvironmentValues(*document, environmentId, problems);
        if (values) {
            // Only the chosen environment's values are cached, without its id. From
            // {"environments": {"a": {"Speed": 2.5}}} and the id "a" the cache becomes
            // {"Speed":2.5}, and a later fallback returns that whichever environment is set by
            // then.
            WriteFileReplacing(dataFolder / CACHE_FILE, values->dump());
            outcome.result = {RemoteConfigRequestStatus::Success, RemoteConfigOrigin::Remote};
            outcome.values = std::move(values);
            return outcome;
        }
        outcome.problems.push_back((url.empty() ? std::string(CONFIG_FILE) : url) + ": " +
                                   JsonProblemsText(problems));
    }
    // Reached both when no document was obtained, which adds no problem, and when one was refused,
    // which adds its line. Origin stays Default unless the cache supplies values.
    outcome.result.Status = RemoteConfigRequestStatus::Failed;
    if (std::optional<std::string> cached = ReadFile(dataFolder / CACHE_FILE)) {
        std::vector<JsonProblem> problems;
        if (std::optional<nlohmann::ordered_json> values = CachedValues(*cached, problems)) {
            outcome.result.Origin = RemoteConfigOrigin::Cached;
            outcome.values = std::move(values);
        } else {
            outcome.problems.push_back(std::string(CACHE_FILE) + ": " + JsonProblemsText(problems));
        }
    }
    return outcome;
}

void BackendServices::Complete(Outcome outcome) {
    JoinWorker(); // the worker posted this as its last step
    for (const std::string& problem : outcome.problems) {
        Debug::LogError("[RemoteConfig]: " + problem);
    }
    // An outcome without values leaves the present configuration in place. Otherwise the old
    // object is destroyed here, so pointers from an earlier AppConfig call become invalid.
    if (outcome.values.has_value()) {
        _config = std::make_unique<RemoteConfig>(std::move(*outcome.values));
    }
    // Raised last, so that handlers calling AppConfig already see the configuration this fetch
    // brought.
    FetchCompleted.Raise(outcome.result);
}

} // namespace Engine
