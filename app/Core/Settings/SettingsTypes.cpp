#include "app/Core/Settings/SettingsTypes.h"

#include "app/Core/Settings/RemoteSetting.h"
#include "app/Core/Settings/RemoteSettingsComponent.h"
#include "app/Core/Settings/Setting.h"
#include "app/Core/Settings/SettingSet.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"

namespace GameApp {

void RegisterSettingsTypes(Engine::TypeRegistry& registry) {
    using Type = Setting::ParameterTypeEnum;
    registry.Register<Type>("Game", "GameApp.Setting+ParameterTypeEnum",
                            [](Engine::TypeBuilder<Type>& t) {
                                t.Member("Float", Type::Float);
                                t.Member("Int", Type::Int);
                                t.Member("String", Type::String);
                                t.Member("Bool", Type::Bool);
                            });
    registry.Register<Setting>("Game", "GameApp.Setting");
    registry.Register<RemoteSetting>("Game", "GameApp.RemoteSetting");
    registry.Register<SettingSet>("Game", "GameApp.SettingSet");
    registry.Register<Quelmar::Variable<Engine::Ref<Setting>>>(
        "Quelmar", "Quelmar.Variable`1[[GameApp.Setting]]");
    registry.Register<VariableSetting>("Game", "GameApp.VariableSetting");
    registry.Register<Quelmar::Variable<SettingSet>>("Quelmar",
                                                     "Quelmar.Variable`1[[GameApp.SettingSet]]");
    registry.Register<VariableSettingSet>("Game", "GameApp.VariableSettingSet");
    registry.Register<RemoteSettingsComponent>("Game", "GameApp.RemoteSettingsComponent");
}

} // namespace GameApp
