#include "components/BaseComponents/Debug/DebugTypes.h"

#include "components/BaseComponents/Debug/DebugComponent.h"
#include "components/BaseComponents/Debug/DebugConsoleComponent.h"
#include "components/BaseComponents/Debug/LogicBreakPoint.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/LogicComponent/EditorAttributes.h"

namespace Quelmar::Components {

void LogicBreakPoint::Describe(Engine::TypeBuilder<LogicBreakPoint>& t) {
    t.Base<LogicComponent>();
    t.Attribute(ComponentDefinitionAttribute::ATTRIBUTE_STR,
                Engine::Value::From(ComponentDefinitionAttribute{
                    "BreakPoint", "Quelmar Components/Base/Debug", "", "#FF0000FF"}));
    t.Field("Break", &LogicBreakPoint::Break);
}

void RegisterDebugTypes(Engine::TypeRegistry& registry) {
    constexpr const char* LIB = "Quelmar";
    registry.Register<LogicBreakPoint>(LIB, "Quelmar.Components.LogicBreakPoint");
    registry.Register<DebugInfoType>(LIB, "Quelmar.Components.DebugInfoType",
                                     [](Engine::TypeBuilder<DebugInfoType>& t) {
                                         t.Member("Log", DebugInfoType::Log);
                                         t.Member("Warning", DebugInfoType::Warning);
                                         t.Member("Error", DebugInfoType::Error);
                                         t.Member("LogFormat", DebugInfoType::LogFormat);
                                         t.Member("WarningFormat", DebugInfoType::WarningFormat);
                                         t.Member("ErrorFormat", DebugInfoType::ErrorFormat);
                                     });
    registry.Register<DebugComponent>(LIB, "Quelmar.Components.DebugComponent");
    registry.Register<DebugConsoleComponent>(LIB, "Quelmar.Components.DebugConsoleComponent");
}

} // namespace Quelmar::Components
