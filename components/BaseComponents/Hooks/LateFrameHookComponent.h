#pragma once

#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/OutputPoint.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Quelmar::Components {

/// Relays the engine's late-frame hook into its graph
/// ("Quelmar.Components.LateFrameHookComponent"): `DoLateFrameHook` is executed at each one, with
/// execute order 1 (before the hooks of components without an order).
class LateFrameHookComponent : public LogicComponent {
public:
    OUTPUT_POINT<> DoLateFrameHook;

    /// The late-frame hook method "OnLateFrameHook".
    void OnLateFrameHook() { DoLateFrameHook.Execute(); }

    static constexpr Engine::StoredName<LateFrameHookComponent> STORED_NAME{
        "Quelmar.Components.LateFrameHookComponent"};
    static void Describe(Engine::TypeBuilder<LateFrameHookComponent>& t);
};

} // namespace Quelmar::Components
