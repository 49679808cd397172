#pragma once

#include "app/Core/Interfaces/IRemoteProvider.h"
#include "engine/reflect/MulticastDelegate.h"

#include <string>

namespace Engine {
class RemoteSettingsService;
}

namespace GameApp {

/// A second remote provider, over the engine's own remote-settings service. The hub does not
/// register it; a build that prefers that service registers it in place of
/// `RemoteConfigProvider`.
class RemoteSettingsProvider : public IRemoteProvider {
public:
    /// Works on `service`, which must outlive the provider.
    explicit RemoteSettingsProvider(Engine::RemoteSettingsService& service);
    ~RemoteSettingsProvider() override;

    /// Listens to the service's updated and completed events and forces an update; the arguments
    /// are not read.
    void Initialize(std::span<const Engine::Value> arguments) override;
    void AddUpdated(const Engine::Delegate<void()>& callback) override { Updated.Add(callback); }
    void RemoveUpdated(const Engine::Delegate<void()>& callback) override {
        Updated.Remove(callback);
    }
    /// The service's value of the default's type (float, int, bool, text) for `name`, with the
    /// default; null for a null default or one of another type.
    Engine::Value GetValue(const std::string& name, const Engine::Value& defaultValue) override;
    /// Empties `Updated` and stops listening to the service.
    void Dispose() override;

    /// Called on every update and every completion of the service, in order of addition.
    Engine::MulticastDelegate<void()> Updated;

private:
    void ServiceUpdated();
    void ServiceCompleted(bool wasUpdatedFromServer, bool settingsChanged, int serverResponse);

    Engine::RemoteSettingsService& _service;
    bool _listening = false;
};

} // namespace GameApp
