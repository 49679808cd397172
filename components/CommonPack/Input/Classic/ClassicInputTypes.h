#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Quelmar::Components {

/// Registers `InputAbstract`, `InputEventsAbstract`, `TouchInput`, `TouchComponent` and
/// `GetTouchPhase`.
void RegisterClassicInputTypes(Engine::TypeRegistry& registry);

} // namespace Quelmar::Components
