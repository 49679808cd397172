#pragma once

#include "components/BaseComponents/Abstraction/TimerAbstract.h"
#include "engine/reflect/StoredName.h"

#include <cstdint>

namespace Quelmar::Components {

/// Fires `Step` every `TimeStep` whole seconds of real time while `Time` seconds have not passed
/// ("Quelmar.Components.LinearTimerComponent"). A step that would pass `Time` is not executed:
/// `Complete` comes at that step's time instead (at once after a step that lands on `Time`
/// exactly). A `Time` of 0 or below, or a `TimeStep` of 0 or below, completes inside `Start`
/// without a step.
class LinearTimerComponent : public TimerAbstract {
public:
    OUTPUT_POINT<> Step;
    float Time = 0.0f;
    std::int32_t TimeStep = 0;

    static constexpr Engine::StoredName<LinearTimerComponent> STORED_NAME{
        "Quelmar.Components.LinearTimerComponent"};
    static void Describe(Engine::TypeBuilder<LinearTimerComponent>& t);

protected:
    Engine::Routine TimerEnumerator() override;
};

} // namespace Quelmar::Components
