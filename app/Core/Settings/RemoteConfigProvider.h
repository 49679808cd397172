#pragma once

#include "app/Core/Interfaces/IRemoteProvider.h"
#include "engine/reflect/MulticastDelegate.h"

#include <optional>
#include <string>

namespace Engine {
class BackendServices;
struct RemoteConfigFetchResult;
} // namespace Engine

namespace GameApp {

/// The hub's remote provider over the backend services' remote configuration.
class RemoteConfigProvider : public IRemoteProvider {
public:
    /// The application attributes sent with a fetch; a null store name is sent as null.
    struct AppAttributes {
        std::optional<std::string> storeName;
    };
    /// The user attributes sent with a fetch (none).
    struct UserAttributes {};

    /// Works on `services`, which must outlive the provider.
    explicit RemoteConfigProvider(Engine::BackendServices& services);
    ~RemoteConfigProvider() override;

    /// Arguments: [environment id text, store name text]; a missing or non-text argument counts
    /// as none. Logs "[Remote Config]: <Initialize> [{0}]", sets the environment and the hub's
    /// user id (when there is one), listens to fetch completions and starts a fetch.
    void Initialize(std::span<const Engine::Value> arguments) override;
    void AddUpdated(const Engine::Delegate<void()>& callback) override { Updated.Add(callback); }
    void RemoveUpdated(const Engine::Delegate<void()>& callback) override {
        Updated.Remove(callback);
    }
    /// The service's value of the default's type (float, int, bool, text) for `name`; the default
    /// itself before any configuration or for a null default; null for a default of another type.
    Engine::Value GetValue(const std::string& name, const Engine::Value& defaultValue) override;
    void Dispose() override;

    /// Called after every fetch completion, failed ones included, in order of addition.
    Engine::MulticastDelegate<void()> Updated;

private:
    void FetchCompleted(const Engine::RemoteConfigFetchResult& result);

    Engine::BackendServices& _services;
    bool _listening = false;
};

} // namespace GameApp
