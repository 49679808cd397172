/*
 * Drives remote settings from a logic graph. The Load input runs LoadHandler, which lists the
 * remote assets of the linked set in _settings and starts the hub's provider. The provider's
 * update callback runs RemoteUpdatedHandler, which refreshes the listed assets, announces the
 * changed names and fires Loaded. The descriptions of the component and of the two setting
 * variables are here too.
 */
#include "app/Core/Settings/RemoteSettingsComponent.h"

#include "app/Core/Interfaces/IRemoteProvider.h"
#include "app/Core/Messages/SettingMessages.h"
#include "app/Core/Settings/SettingHubLink.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/log/Debug.h"
#include "runtime/LogicComponent/EditorAttributes.h"

#include <algorithm>
#include <optional>
#include <string>

namespace GameApp {

namespace {

Engine::Value Definition(const char* name, const char* path, const char* tooltip,
                         const char* color) {
    return Engine::Value::From(Quelmar::ComponentDefinitionAttribute{name, path, tooltip, color});
}

// A setting's text as an argument: null stays null.
Engine::Value TextValue(const std::optional<std::string>& text) {
    return text.has_value() ? Engine::Value::From(*text) : Engine::Value();
}

} // namespace

void VariableSetting::Describe(Engine::TypeBuilder<VariableSetting>& t) {
    t.Base<Quelmar::Variable<Engine::Ref<Setting>>>();
    t.Attribute(Quelmar::ComponentDefinitionAttribute::ATTRIBUTE_STR,
                Definition("Setting", "_Zentavo/Common/Variable", "variable of setting", ""));
}

void VariableSettingSet::Describe(Engine::TypeBuilder<VariableSettingSet>& t) {
    t.Base<Quelmar::Variable<::GameApp::SettingSet>>();
    t.Attribute(Quelmar::ComponentDefinitionAttribute::ATTRIBUTE_STR,
                Definition("Setting Set", "_Zentavo/Common/Variable", "variable for setting set",
                           "#00FFFFFF"));
}

void RemoteSettingsComponent::Constructor() {
    Load.Handler = {this, &RemoteSettingsComponent::LoadHandler};
}

// Ends in one of three ways: offline, no provider, or a started fetch. Loaded fires here in the
// first two and is left to RemoteUpdatedHandler in the third.
void RemoteSettingsComponent::LoadHandler() {
    // The member SettingSet hides the class of the same name, so the type needs its full path
    // here.
    const ::GameApp::SettingSet& set = SettingSet.Value();
    for (const Quelmar::QuelObject& entry : set.Settings) {
        auto* remote = entry.Get<RemoteSetting>();
        if (remote == nullptr) {
            continue;
        }
        const std::string& name = remote->GetName();
        // A second Load finds the same assets again; each stays listed once.
        bool known = std::any_of(_settings.begin(), _settings.end(),
                                 [&](const auto& listed) { return listed.first == name; });
        // Assets are told apart by name alone: of two different assets with one name, the first
        // found is listed and updated.
        if (!known) {
            _settings.emplace_back(name, Engine::Ref<RemoteSetting>(remote));
        }
    }
    // The assets were listed first and keep the values they have now; a later Load with internet
    // goes on from here.
    if (!SettingHubLink::IsInternetAvailable()) {
        Loaded.Execute();
        return;
    }
    IRemoteProvider* provider = SettingHubLink::GetRemoteProvider();
    if (provider == nullptr) {
        Engine::Debug::LogWarning("[Remote Config]: no remote provider, remote settings skipped");
        Loaded.Execute();
        return;
    }
    // Null texts go on as null arguments: the provider tells them from "".
    std::optional<std::string> environmentId;
    std::optional<std::string> storeName;
    // Without the local setting both texts stay null and the provider is still started. A
    // parameter that exists but is not a text makes Get throw, before the provider is touched.
    if (Setting* local = set.GetSetting(_LOCAL_SET_STR)) {
        environmentId = local->Get<std::optional<std::string>>(
            SettingHubLink::IsDebugApp() ? _DEBUG_REMOTE_CONFIG_ID : _RELEASE_REMOTE_CONFIG_ID);
        storeName = local->Get<std::optional<std::string>>(_STORE_NAME_STR);
    }
    // Added before Initialize starts the fetch, so that its completion finds the handler listed.
    provider->AddUpdated({this, &RemoteSettingsComponent::RemoteUpdatedHandler});
    // The provider reads these by position: 0 is the environment id, 1 the store name. The array
    // ends with this call, so a provider must copy what it keeps.
    const Engine::Value arguments[] = {TextValue(environmentId), TextValue(storeName)};
    provider->Initialize(arguments);
}

void RemoteSettingsComponent::RemoteUpdatedHandler() {
    for (auto& [name, setting] : _settings) {
        RemoteSetting* remote = setting.Get();
        if (remote == nullptr) {
            continue;
        }
        // GetUpdatedParameter stores all new values of the asset before it returns. If A and B
        // changed, a receiver of the message for A already reads the new B, while assets later in
        // the list still hold their old values.
        for (const std::string& changed : remote->GetUpdatedParameter()) {
            ::GameApp::Messages::Setting::RemoteSettingUpdated::Call(changed);
        }
    }
    // Fires even when no parameter changed, and once for each call of this handler, so one Load
    // can lead to more than one Loaded.
    Loaded.Execute();
}

void RemoteSettingsComponent::Dispose() {
    // This empties the provider's callbacks, so a fetch that completes later no longer calls into
    // this component; callbacks of other listeners go with them.
    if (IRemoteProvider* provider = SettingHubLink::GetRemoteProvider()) {
        provider->Dispose();
    }
}

void RemoteSettingsComponent::Describe(Engine::TypeBuilder<RemoteSettingsComponent>& t) {
    t.Base<Quelmar::LogicComponent>();
    t.Attribute(Quelmar::ComponentDefinitionAttribute::ATTRIBUTE_STR,
                Definition("Remote Settings", "_Zentavo/Common", "remote settings controller", ""));
    t.Field("Load", &RemoteSettingsComponent::Load);
    t.Field("Loaded", &RemoteSettingsComponent::Loaded);
    t.Field("SettingSet", &RemoteSettingsComponent::SettingSet);
}

} // namespace GameApp
