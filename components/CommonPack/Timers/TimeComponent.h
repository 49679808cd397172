#pragma once

#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/OutputPoint.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Quelmar::Components {

/// Reports the engine's clocks in seconds and sets its time scale ("Quelmar.Components.
/// TimeComponent"): each `Get...` input executes its output at once. `SetTimeScale` slows or
/// stops scaled time (a negative scale is refused by the clock); the real-time timers go on.
class TimeComponent : public LogicComponent {
public:
    INPUT_POINT<> GetTime;
    INPUT_POINT<> GetRealTime;
    INPUT_POINT<> GetDeltaTime;
    INPUT_POINT<> GetFixedDeltaTime;
    INPUT_POINT<float> SetTimeScale;
    OUTPUT_POINT<float> Time;
    OUTPUT_POINT<float> RealTime;
    OUTPUT_POINT<float> DeltaTime;
    OUTPUT_POINT<float> FixedDeltaTime;

    void Constructor() override;

    static constexpr Engine::StoredName<TimeComponent> STORED_NAME{
        "Quelmar.Components.TimeComponent"};
    static void Describe(Engine::TypeBuilder<TimeComponent>& t);

private:
    void GetTimeHandler();
    void GetRealTimeHandler();
    void GetDeltaTimeHandler();
    void GetFixedDeltaTimeHandler();
    void SetTimeScaleHandler(float scale);
};

} // namespace Quelmar::Components
