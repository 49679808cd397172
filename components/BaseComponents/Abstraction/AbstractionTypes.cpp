/*
 * Registers the abstraction types that take no template argument: the flags enum, described in
 * place, and the timer base, which brings its own Describe.
 */
#include "components/BaseComponents/Abstraction/AbstractionTypes.h"

#include "components/BaseComponents/Abstraction/HideSetGetFlags.h"
#include "components/BaseComponents/Abstraction/TimerAbstract.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/Utility/LibraryNames.h"

namespace Quelmar::Components {

void RegisterAbstractionTypes(Engine::TypeRegistry& registry) {
    // An enum cannot have a static Describe, so its members are listed by a lambda passed along
    // with the name.
    registry.Register<HideSetGetFlags>(COMPONENTS_LIBRARY_STR, "Quelmar.Components.HideSetGetFlags",
                                       [](Engine::TypeBuilder<HideSetGetFlags>& t) {
                                           t.Member("None", HideSetGetFlags::None);
                                           t.Member("HideSet", HideSetGetFlags::HideSet);
                                           t.Member("HideGet", HideSetGetFlags::HideGet);
                                       });
    // Only the library is passed here, unlike for the enum above.
    registry.Register<TimerAbstract>(COMPONENTS_LIBRARY_STR);
}

} // namespace Quelmar::Components
