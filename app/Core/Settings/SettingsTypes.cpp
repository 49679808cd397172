/*
 * Enters the setting types into the given registry, each under a library name. Types that need a
 * name chosen here, namely the enum and the two Variable instantiations, pass it as text; the
 * others are registered by type alone.
 */
#include "app/Core/Settings/SettingsTypes.h"

#include "app/Core/Settings/RemoteSetting.h"
#include "app/Core/Settings/RemoteSettingsComponent.h"
#include "app/Core/Settings/Setting.h"
#include "app/Core/Settings/SettingSet.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/Utility/LibraryNames.h"

namespace GameApp {

void RegisterSettingsTypes(Engine::TypeRegistry& registry) {
    using Type = Setting::ParameterTypeEnum;
    // An enum cannot carry a static Describe function as SettingSet does, so its stored name and
    // its members are supplied here.
    registry.Register<Type>(Quelmar::GAME_LIBRARY_STR, "GameApp.Setting+ParameterTypeEnum",
                            [](Engine::TypeBuilder<Type>& t) {
                                t.Member("Float", Type::Float);
                                t.Member("Int", Type::Int);
                                t.Member("String", Type::String);
                                t.Member("Bool", Type::Bool);
                            });
    registry.Register<Setting>(Quelmar::GAME_LIBRARY_STR);
    registry.Register<RemoteSetting>(Quelmar::GAME_LIBRARY_STR);
    registry.Register<SettingSet>(Quelmar::GAME_LIBRARY_STR);
    // The stored name is spelled out for each instantiation: the number after the backtick counts
    // the type arguments and the double brackets hold the argument's own name. These two go under
    // the components library, unlike the rest.
    registry.Register<Quelmar::Variable<Engine::Ref<Setting>>>(
        Quelmar::COMPONENTS_LIBRARY_STR, "Quelmar.Variable`1[[GameApp.Setting]]");
    registry.Register<VariableSetting>(Quelmar::GAME_LIBRARY_STR);
    registry.Register<Quelmar::Variable<SettingSet>>(Quelmar::COMPONENTS_LIBRARY_STR,
                                                     "Quelmar.Variable`1[[GameApp.SettingSet]]");
    registry.Register<VariableSettingSet>(Quelmar::GAME_LIBRARY_STR);
    registry.Register<RemoteSettingsComponent>(Quelmar::GAME_LIBRARY_STR);
}

} // namespace GameApp
