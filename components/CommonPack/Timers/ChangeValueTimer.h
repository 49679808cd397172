#pragma once

#include "components/BaseComponents/Abstraction/TimerAbstract.h"
#include "engine/reflect/StoredName.h"

namespace Quelmar::Components {

/// Runs a value from `From` to `To` over `Time` seconds of scaled time
/// ("Quelmar.Components.ChangeValueTimer"): once per frame, starting inside `Start` with the
/// current frame's delta, `Value` carries the value reached; the last one carries `To`, then
/// `Complete` follows. A `Time` of 0 or below carries `To` once and completes inside `Start`.
class ChangeValueTimer : public TimerAbstract {
public:
    OUTPUT_POINT<float> Value;
    float From = 0.0f;
    float To = 0.0f;
    float Time = 0.0f;

    static constexpr Engine::StoredName<ChangeValueTimer> STORED_NAME{
        "Quelmar.Components.ChangeValueTimer"};
    static void Describe(Engine::TypeBuilder<ChangeValueTimer>& t);

protected:
    Engine::Routine TimerEnumerator() override;
};

} // namespace Quelmar::Components
