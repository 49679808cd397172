#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Quelmar::Components {

/// Registers the four hook relays.
void RegisterHooksTypes(Engine::TypeRegistry& registry);

} // namespace Quelmar::Components
