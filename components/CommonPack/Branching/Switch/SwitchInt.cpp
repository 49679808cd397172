#include "components/CommonPack/Branching/Switch/SwitchInt.h"

#include "components/CommonPack/Branching/Switch/SwitchDescribe.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/LogicComponent/EditorAttributes.h"

namespace Quelmar::Components {

void SwitchInt::Describe(Engine::TypeBuilder<SwitchInt>& t) {
    t.Base<SwitchAbstract<std::int32_t>>();
    t.Attribute(
        ComponentDefinitionAttribute::ATTRIBUTE_STR,
        Engine::Value::From(ComponentDefinitionAttribute{
            "SwitchInt", "Quelmar Components/Common Pack/Branching/Switch", "", "#97DD7FFF"}));
}

void RegisterSwitchTypes(Engine::TypeRegistry& registry) {
    registry.Register<SwitchAbstract<std::int32_t>>(
        "Quelmar", "Quelmar.Components.SwitchAbstract`1[System.Int32]");
    registry.Register<SwitchInt>("Quelmar", "Quelmar.Components.SwitchInt");
}

} // namespace Quelmar::Components
