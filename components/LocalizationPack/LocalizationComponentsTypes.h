#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Quelmar::Components {

/// Registers the localization components with their generic bases; the localization and sound
/// engines' types and `LogicComponent` must be registered first.
void RegisterLocalizationComponentsTypes(Engine::TypeRegistry& registry);

} // namespace Quelmar::Components
