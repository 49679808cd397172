/*
 * Describes the break point, whose class has no source file of its own, and registers the debug
 * components together with the enum that selects the log kind. The other two components bring
 * their own descriptions from their source files.
 */
#include "components/BaseComponents/Debug/DebugTypes.h"

#include "components/BaseComponents/Debug/DebugComponent.h"
#include "components/BaseComponents/Debug/DebugConsoleComponent.h"
#include "components/BaseComponents/Debug/LogicBreakPoint.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/LogicComponent/ComponentCatalogue.h"
#include "runtime/LogicComponent/EditorAttributes.h"
#include "runtime/Utility/LibraryNames.h"

namespace Quelmar::Components {

// Break is the only pin described, matching the one the class binds to an empty handler.
void LogicBreakPoint::Describe(Engine::TypeBuilder<LogicBreakPoint>& t) {
    t.Base<LogicComponent>();
    Catalogue(t, {"Quelmar Components/Base/Debug", "#FF0000FF"}, "BreakPoint");
    t.Field("Break", &LogicBreakPoint::Break);
}

void RegisterDebugTypes(Engine::TypeRegistry& registry) {
    registry.Register<LogicBreakPoint>(COMPONENTS_LIBRARY_STR);
    // An enum cannot hold a static STORED_NAME or Describe as the component classes do, so its
    // name and description are passed here. An enumerator added to DebugInfoType needs its own
    // line in this list to be described.
    registry.Register<DebugInfoType>(COMPONENTS_LIBRARY_STR, "Quelmar.Components.DebugInfoType",
                                     [](Engine::TypeBuilder<DebugInfoType>& t) {
                                         t.Member("Log", DebugInfoType::Log);
                                         t.Member("Warning", DebugInfoType::Warning);
                                         t.Member("Error", DebugInfoType::Error);
                                         t.Member("LogFormat", DebugInfoType::LogFormat);
                                         t.Member("WarningFormat", DebugInfoType::WarningFormat);
                                         t.Member("ErrorFormat", DebugInfoType::ErrorFormat);
                                     });
    registry.Register<DebugComponent>(COMPONENTS_LIBRARY_STR);
    registry.Register<DebugConsoleComponent>(COMPONENTS_LIBRARY_STR);
}

} // namespace Quelmar::Components
