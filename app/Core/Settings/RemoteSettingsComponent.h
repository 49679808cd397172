#pragma once

#include "app/Core/Settings/RemoteSetting.h"
#include "app/Core/Settings/SettingSet.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/OutputPoint.h"
#include "runtime/LogicComponent/Variable.h"
#include "runtime/LogicComponent/VariableLink.h"
#include "runtime/Utility/IDisposable.h"

#include <string>
#include <utility>
#include <vector>

namespace GameApp {

/// The graph variable of one setting asset ("GameApp.VariableSetting").
class VariableSetting : public Quelmar::Variable<Engine::Ref<Setting>> {
public:
    static constexpr Engine::StoredName<VariableSetting> STORED_NAME{"GameApp.VariableSetting"};
    static void Describe(Engine::TypeBuilder<VariableSetting>& t);
};

/// The graph variable of one setting set ("GameApp.VariableSettingSet").
class VariableSettingSet : public Quelmar::Variable<SettingSet> {
public:
    static constexpr Engine::StoredName<VariableSettingSet> STORED_NAME{
        "GameApp.VariableSettingSet"};
    static void Describe(Engine::TypeBuilder<VariableSettingSet>& t);
};

/// Starts the remote configuration and applies its values to the remote assets of the linked
/// set ("GameApp.RemoteSettingsComponent"). `Load` collects the set's remote assets and, with
/// internet, initialises the hub's remote provider with the environment id of
/// "GameLocalSetting" ("DebugRemoteConfigId" when "DebugApp" is on, else
/// "ReleaseRemoteConfigId") and its "StoreName"; without internet it fires `Loaded` at once.
/// After every fetch completion each changed parameter raises `Setting.RemoteSettingUpdated`
/// with its name, asset by asset, and then `Loaded` fires.
class RemoteSettingsComponent : public Quelmar::LogicComponent, public Quelmar::IDisposable {
public:
    Quelmar::INPUT_POINT<> Load;
    Quelmar::OUTPUT_POINT<> Loaded;
    Quelmar::VARIABLE_LINK<::GameApp::SettingSet> SettingSet;

    void Constructor() override;
    /// Disposes the hub's remote provider, which empties its callbacks and stops listening.
    void Dispose() override;

    static constexpr Engine::StoredName<RemoteSettingsComponent> STORED_NAME{
        "GameApp.RemoteSettingsComponent"};
    static void Describe(Engine::TypeBuilder<RemoteSettingsComponent>& t);

private:
    static constexpr const char* _DEBUG_REMOTE_CONFIG_ID = "DebugRemoteConfigId";
    static constexpr const char* _RELEASE_REMOTE_CONFIG_ID = "ReleaseRemoteConfigId";
    static constexpr const char* _STORE_NAME_STR = "StoreName";
    static constexpr const char* _LOCAL_SET_STR = "GameLocalSetting";

    void LoadHandler();
    void RemoteUpdatedHandler();

    // The remote assets of the set by name, in the order they were found.
    std::vector<std::pair<std::string, Engine::Ref<RemoteSetting>>> _settings;
};

} // namespace GameApp
