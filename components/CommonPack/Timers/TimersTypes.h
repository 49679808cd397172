#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Quelmar::Components {

/// Registers the five timer components; `TimerAbstract` must be registered first.
void RegisterTimersTypes(Engine::TypeRegistry& registry);

} // namespace Quelmar::Components
