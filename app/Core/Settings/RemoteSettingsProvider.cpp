/*
 * Connects the engine's remote-settings service to the same provider interface. Initialize
 * subscribes to the service's two events and forces an update; both handlers raise Updated, after
 * which listeners read values through GetValue. Dispose, also run by the destructor, ends both
 * subscriptions, and _listening keeps them paired with their removal.
 */
#include "app/Core/Settings/RemoteSettingsProvider.h"

#include "engine/log/Debug.h"
#include "engine/services/RemoteSettingsService.h"
#include "engine/text/Format.h"

namespace GameApp {

RemoteSettingsProvider::RemoteSettingsProvider(Engine::RemoteSettingsService& service)
    : _service(service) {}

RemoteSettingsProvider::~RemoteSettingsProvider() {
    Dispose();
}

void RemoteSettingsProvider::Initialize(std::span<const Engine::Value> arguments) {
    (void)arguments;
    // A second initialisation must not make every event call the callbacks twice.
    if (!_listening) {
        _service.Updated.Add({this, &RemoteSettingsProvider::ServiceUpdated});
        _service.Completed.Add({this, &RemoteSettingsProvider::ServiceCompleted});
        _listening = true;
    }
    // Comes after the subscriptions, so that events raised during the call are heard as well, and
    // runs on repeated calls too.
    _service.ForceUpdate();
}

void RemoteSettingsProvider::ServiceUpdated() {
    Engine::Debug::Log("[RemoteSettings]: updated");
    // One refresh may raise both service events and so call listeners twice. RemoteSetting
    // compares answers with its stored values, so an unchanged second round reports no names.
    Updated.Raise();
}

void RemoteSettingsProvider::ServiceCompleted(bool wasUpdatedFromServer, bool settingsChanged,
                                              int serverResponse) {
    Engine::Debug::Log(
        Engine::Format("[RemoteSettings]: wasUpdated = {0}, changed = {1}, response = {2}",
                       wasUpdatedFromServer, settingsChanged, serverResponse));
    // The three values are just logged: listeners are called even when nothing changed, so one
    // that waits for the end of the update can go on.
    Updated.Raise();
}

Engine::Value RemoteSettingsProvider::GetValue(const std::string& name,
                                               const Engine::Value& defaultValue) {
    if (defaultValue.Is<float>()) {
        return Engine::Value::From(_service.GetFloat(name, defaultValue.As<float>()));
    }
    if (defaultValue.Is<int>()) {
        return Engine::Value::From(_service.GetInt(name, defaultValue.As<int>()));
    }
    if (defaultValue.Is<bool>()) {
        return Engine::Value::From(_service.GetBool(name, defaultValue.As<bool>()));
    }
    if (defaultValue.Is<std::string>()) {
        return Engine::Value::From(
            _service.GetString(name, std::string(defaultValue.As<std::string>())));
    }
    return Engine::Value();
}

void RemoteSettingsProvider::Dispose() {
    // Listeners must be added again before the provider is reused.
    Updated.Clear();
    if (_listening) {
        _service.Updated.Remove({this, &RemoteSettingsProvider::ServiceUpdated});
        _service.Completed.Remove({this, &RemoteSettingsProvider::ServiceCompleted});
        _listening = false;
    }
}

} // namespace GameApp
