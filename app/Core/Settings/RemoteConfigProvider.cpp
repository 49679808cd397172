/*
 * Connects the backend services' remote configuration to the provider interface that the settings
 * code reads from. Initialize passes the environment, user and store name on, subscribes to fetch
 * completions and starts a fetch. Its completion arrives in FetchCompleted, which raises Updated,
 * and listeners then read values through GetValue. The _listening flag keeps the subscription
 * single across repeated calls of Initialize, and Dispose, also run by the destructor, ends it so
 * that the services hold no delegate to a destroyed provider.
 */
#include "app/Core/Settings/RemoteConfigProvider.h"

#include "app/Core/Settings/SettingHubLink.h"
#include "engine/log/Debug.h"
#include "engine/services/BackendServices.h"
#include "engine/text/Format.h"

#include <optional>

namespace GameApp {

namespace {

// An index past the end and a value of another type both give nothing, while an empty text still
// counts as present.
std::optional<std::string> TextArgument(std::span<const Engine::Value> arguments, std::size_t i) {
    if (i < arguments.size() && arguments[i].Is<std::string>()) {
        return std::string(arguments[i].As<std::string>());
    }
    return std::nullopt;
}

} // namespace

RemoteConfigProvider::RemoteConfigProvider(Engine::BackendServices& services)
    : _services(services) {}

RemoteConfigProvider::~RemoteConfigProvider() {
    Dispose();
}

void RemoteConfigProvider::Initialize(std::span<const Engine::Value> arguments) {
    const std::optional<std::string> environmentId = TextArgument(arguments, 0);
    Engine::Debug::Log(Engine::Format("[Remote Config]: <Initialize> [{0}]",
                                      environmentId.value_or(std::string())));
    _services.SetEnvironmentId(environmentId);
    // Subscribed before the fetch at the end of this method, so that even a completion raised
    // during that call would be heard.
    if (!_listening) {
        _services.FetchCompleted.Add({this, &RemoteConfigProvider::FetchCompleted});
        _listening = true;
    }
    // With an empty user id the services keep whatever custom id they already have.
    if (std::string userId = SettingHubLink::GetUserId(); !userId.empty()) {
        _services.SetCustomUserId(std::move(userId));
    }
    AppAttributes app{TextArgument(arguments, 1)};
    // An absent store name becomes a JSON null, not a missing member: "shop" sends
    // {"storeName":"shop"}, no name sends {"storeName":null}.
    nlohmann::json storeName =
        app.storeName.has_value() ? nlohmann::json(*app.storeName) : nlohmann::json();
    _services.FetchConfigs(nlohmann::json::object(), nlohmann::json{{"storeName", storeName}});
}

void RemoteConfigProvider::FetchCompleted(const Engine::RemoteConfigFetchResult& result) {
    using Status = Engine::RemoteConfigRequestStatus;
    using Origin = Engine::RemoteConfigOrigin;
    switch (result.Status) {
    case Status::None:
    case Status::Failed:
        Engine::Debug::Log("[RemoteConfig]: fetch remote config failed");
        break;
    case Status::Success:
        Engine::Debug::Log("[RemoteConfig]: success fetch remote config");
        break;
    case Status::Pending:
        Engine::Debug::Log("[RemoteConfig]: pending fetch remote config");
        break;
    }
    switch (result.Origin) {
    case Origin::Default:
        Engine::Debug::Log("[RemoteConfig]: config not updated");
        break;
    case Origin::Remote:
        Engine::Debug::Log("[RemoteConfig]: config was updated");
        break;
    case Origin::Cached:
        Engine::Debug::Log("[RemoteConfig]: updated config from cache");
        break;
    }
    // Raised whatever the status and origin, because RemoteSettingsComponent fires Loaded from
    // this callback once a fetch is started; returning early on a failure would leave its graph
    // waiting.
    Updated.Raise();
}

Engine::Value RemoteConfigProvider::GetValue(const std::string& name,
                                             const Engine::Value& defaultValue) {
    const Engine::RemoteConfig* config = _services.AppConfig();
    if (config == nullptr || defaultValue.IsNull()) {
        return defaultValue;
    }
    if (defaultValue.Is<float>()) {
        return Engine::Value::From(config->GetFloat(name, defaultValue.As<float>()));
    }
    if (defaultValue.Is<int>()) {
        return Engine::Value::From(config->GetInt(name, defaultValue.As<int>()));
    }
    if (defaultValue.Is<bool>()) {
        return Engine::Value::From(config->GetBool(name, defaultValue.As<bool>()));
    }
    if (defaultValue.Is<std::string>()) {
        return Engine::Value::From(
            config->GetString(name, std::string(defaultValue.As<std::string>())));
    }
    // RemoteSetting::GetUpdatedParameter takes this null as no answer and keeps its current value.
    return Engine::Value();
}

void RemoteConfigProvider::Dispose() {
    // Drops the callbacks of every listener, so each must be added again before a later
    // Initialize.
    Updated.Clear();
    if (_listening) {
        _services.FetchCompleted.Remove({this, &RemoteConfigProvider::FetchCompleted});
        _listening = false;
    }
}

} // namespace GameApp
