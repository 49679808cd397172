#pragma once

#include "components/BaseComponents/Abstraction/TimerAbstract.h"
#include "engine/reflect/StoredName.h"

#include <cstdint>

namespace Quelmar::Components {

/// Fires `Tick` `TickCount` times, `TickTime` seconds of real time apart, the first one
/// `TickTime` after `Start`, and `Complete` right after the last ("Quelmar.Components.
/// TickTimerComponent"). A `Tick` handler that breaks the timer ends it without `Complete`. A
/// `TickCount` of 0 or below executes nothing and leaves the timer ready for the next `Start`.
class TickTimerComponent : public TimerAbstract {
public:
    OUTPUT_POINT<> Tick;
    float TickTime = 0.0f;
    std::int32_t TickCount = 0;

    static constexpr Engine::StoredName<TickTimerComponent> STORED_NAME{
        "Quelmar.Components.TickTimerComponent"};
    static void Describe(Engine::TypeBuilder<TickTimerComponent>& t);

protected:
    Engine::Routine TimerEnumerator() override;
};

} // namespace Quelmar::Components
