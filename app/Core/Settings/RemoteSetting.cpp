#include "app/Core/Settings/RemoteSetting.h"

#include "app/Core/Interfaces/IRemoteProvider.h"
#include "app/Core/Settings/SettingHubLink.h"
#include "engine/describe/TypeBuilder.h"

namespace GameApp {

Engine::Value RemoteSetting::GetValue(const std::string& name, const Engine::Value& defaultValue) {
    IRemoteProvider* provider = SettingHubLink::GetRemoteProvider();
    return provider != nullptr ? provider->GetValue(name, defaultValue) : defaultValue;
}

std::vector<std::string> RemoteSetting::GetUpdatedParameter() {
    std::vector<std::string> changed;
    IRemoteProvider* provider = SettingHubLink::GetRemoteProvider();
    if (provider == nullptr) {
        return changed;
    }
    for (const ParameterData& parameter : Parameters) {
        Engine::Value current = GetRaw(parameter.Name());
        Engine::Value answer = provider->GetValue(parameter.Name(), current);
        // A null default (a null text) asks for nothing, and an answer of another type is no
        // value of this parameter: both keep the current value, so a null text stays null.
        if (answer.IsNull() || answer.Kind() != current.Kind() || answer == current) {
            continue;
        }
        StoreValue(parameter.Name(), std::move(answer));
        changed.push_back(parameter.Name());
    }
    return changed;
}

void RemoteSetting::Describe(Engine::TypeBuilder<RemoteSetting>& t) {
    t.Base<Setting>();
}

} // namespace GameApp
