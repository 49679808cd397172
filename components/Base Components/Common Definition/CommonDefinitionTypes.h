#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Quelmar::Components {

/// Registers the definition records (and `IWrapperData`, `InputEventType`) in library "Quelmar".
void RegisterCommonDefinitionTypes(Engine::TypeRegistry& registry);

} // namespace Quelmar::Components
