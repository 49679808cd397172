#pragma once

#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/OutputPoint.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Quelmar::Components {

/// Relays the engine's fixed-step hook into its graph
/// ("Quelmar.Components.FixedStepHookComponent"): `DoFixedStepHook` is executed at each one, with
/// execute order 1 (before the hooks of components without an order).
class FixedStepHookComponent : public LogicComponent {
public:
    OUTPUT_POINT<> DoFixedStepHook;

    /// The fixed-step hook method "OnFixedStepHook".
    void OnFixedStepHook() { DoFixedStepHook.Execute(); }

    static constexpr Engine::StoredName<FixedStepHookComponent> STORED_NAME{
        "Quelmar.Components.FixedStepHookComponent"};
    static void Describe(Engine::TypeBuilder<FixedStepHookComponent>& t);
};

} // namespace Quelmar::Components
