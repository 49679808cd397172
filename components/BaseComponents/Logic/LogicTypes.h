#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Quelmar::Components {

/// Registers the messages and jumps (`LogicMessage`, `GoToLogicEvent`) and the flow components
/// of Logic/Messages and Logic/Utils. Needs the definition records registered first.
void RegisterLogicTypes(Engine::TypeRegistry& registry);

} // namespace Quelmar::Components
