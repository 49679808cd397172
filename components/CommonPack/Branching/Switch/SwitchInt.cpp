/*
 * Describes the whole-number switch and registers it after the template instantiation it derives
 * from, whose generic description comes from SwitchDescribe.h.
 */
#include "components/CommonPack/Branching/Switch/SwitchInt.h"

#include "components/CommonPack/Branching/Switch/SwitchDescribe.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/LogicComponent/ComponentCatalogue.h"
#include "runtime/LogicComponent/EditorAttributes.h"
#include "runtime/Utility/LibraryNames.h"

namespace Quelmar::Components {

void SwitchInt::Describe(Engine::TypeBuilder<SwitchInt>& t) {
    t.Base<SwitchAbstract<std::int32_t>>();
    Catalogue(t, {"Quelmar Components/Common Pack/Branching/Switch", "#97DD7FFF"}, "SwitchInt");
}

void RegisterSwitchTypes(Engine::TypeRegistry& registry) {
    // The name is spelled out in the .NET form: `1 counts the generic arguments and the brackets
    // name the one used, System.Int32 for std::int32_t.
    registry.Register<SwitchAbstract<std::int32_t>>(
        COMPONENTS_LIBRARY_STR, "Quelmar.Components.SwitchAbstract`1[System.Int32]");
    registry.Register<SwitchInt>(COMPONENTS_LIBRARY_STR);
}

} // namespace Quelmar::Components
