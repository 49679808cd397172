#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Quelmar::Components {

/// Registers `LogicBreakPoint`, `DebugInfoType`, `DebugComponent` and `DebugConsoleComponent`.
void RegisterDebugTypes(Engine::TypeRegistry& registry);

} // namespace Quelmar::Components
