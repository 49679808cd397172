#pragma once

#include "engine/input/Touch.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/OutputPoint.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Quelmar::Components {

/// Branches on a touch phase ("Quelmar.Components.GetTouchPhase"): the output named like the
/// phase executes; a value that is no phase executes nothing.
class GetTouchPhase : public LogicComponent {
public:
    INPUT_POINT<Engine::TouchPhase> Phase;
    OUTPUT_POINT<> Began;
    OUTPUT_POINT<> Ended;
    OUTPUT_POINT<> Canceled;
    OUTPUT_POINT<> Moved;
    OUTPUT_POINT<> Stationary;

    void Constructor() override;

    static constexpr Engine::StoredName<GetTouchPhase> STORED_NAME{
        "Quelmar.Components.GetTouchPhase"};
    static void Describe(Engine::TypeBuilder<GetTouchPhase>& t);

private:
    void PhaseHandler(Engine::TouchPhase phase);
};

} // namespace Quelmar::Components
