#pragma once

#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/OutputPoint.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Quelmar::Components {

/// Relays the engine's frame hook into its graph ("Quelmar.Components.FrameHookComponent"):
/// `DoFrameHook` is executed at each one, with execute order 1 (before the hooks of components
/// without an order).
class FrameHookComponent : public LogicComponent {
public:
    OUTPUT_POINT<> DoFrameHook;

    /// The frame hook method "OnFrameHook".
    void OnFrameHook() { DoFrameHook.Execute(); }

    static constexpr Engine::StoredName<FrameHookComponent> STORED_NAME{
        "Quelmar.Components.FrameHookComponent"};
    static void Describe(Engine::TypeBuilder<FrameHookComponent>& t);
};

} // namespace Quelmar::Components
