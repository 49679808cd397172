#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Quelmar::Components {

/// Registers the tween bases, their records and the tween components; the abstraction and
/// common-definition types must be registered first.
void RegisterTweensTypes(Engine::TypeRegistry& registry);

} // namespace Quelmar::Components
