#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Quelmar::Components {

/// Registers the definition records (and `IWrapperData`, `InputEventType`) in library "Quelmar".
void RegisterCommonDefinitionTypes(Engine::TypeRegistry& registry);

/// Registers the interface "Quelmar.Components.IWrapperData" unless the registry has it: the
/// records of the sound and localization engines implement it and may be registered first.
void RegisterWrapperDataType(Engine::TypeRegistry& registry);

} // namespace Quelmar::Components
