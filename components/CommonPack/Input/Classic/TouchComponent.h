#pragma once

#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/OutputPoint.h"

#include <cstdint>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Quelmar::Components {

/// Takes a touch apart ("Quelmar.Components.TouchComponent"): for a touch of finger `Finger`
/// (any finger when negative) it executes `Position`, `Phase`, `DeltaTime` and `DeltaPosition`,
/// in that order.
class TouchComponent : public LogicComponent {
public:
    INPUT_POINT<Engine::Touch> TouchData;
    OUTPUT_POINT<Engine::Vector2> Position;
    OUTPUT_POINT<Engine::TouchPhase> Phase;
    OUTPUT_POINT<float> DeltaTime;
    OUTPUT_POINT<Engine::Vector2> DeltaPosition;
    std::int32_t Finger = -1;

    void Constructor() override;

    static constexpr Engine::StoredName<TouchComponent> STORED_NAME{
        "Quelmar.Components.TouchComponent"};
    static void Describe(Engine::TypeBuilder<TouchComponent>& t);

private:
    void TouchDataHandler(const Engine::Touch& touch);
};

} // namespace Quelmar::Components
