#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Quelmar::Components {

/// Registers the non-generic bases ("Quelmar.Components.TimerAbstract") and
/// "Quelmar.Components.HideSetGetFlags". The generic bases are registered per argument by the
/// folder that uses them (`SetGetAbstract<float>` before its concrete class).
void RegisterAbstractionTypes(Engine::TypeRegistry& registry);

} // namespace Quelmar::Components
