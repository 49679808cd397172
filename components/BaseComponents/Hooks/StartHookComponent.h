#pragma once

#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/OutputPoint.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Quelmar::Components {

/// Relays the engine's start hook into its graph ("Quelmar.Components.StartHookComponent"):
/// `DoStartHook` is executed at each one, with execute order 1 (before the hooks of components
/// without an order).
class StartHookComponent : public LogicComponent {
public:
    OUTPUT_POINT<> DoStartHook;

    /// The start hook method "OnStartHook".
    void OnStartHook() { DoStartHook.Execute(); }

    static constexpr Engine::StoredName<StartHookComponent> STORED_NAME{
        "Quelmar.Components.StartHookComponent"};
    static void Describe(Engine::TypeBuilder<StartHookComponent>& t);
};

} // namespace Quelmar::Components
