#pragma once

#include "engine/async/Routine.h"
#include "engine/async/RoutineHandle.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/OutputPoint.h"
#include "runtime/Utility/IDisposable.h"

namespace Quelmar::Components {

/// A one-shot delay in real time, which the time scale does not affect
/// ("Quelmar.Components.DelayComponent"): `Start` waits `Delay` seconds, `StartExternalTime` the
/// seconds it carries, then `Complete`. A time that is not above 0 (NaN included) completes at
/// once, inside the call. A start while waiting is ignored; `Break` and disposal stop the wait
/// without `Complete`.
class DelayComponent : public LogicComponent, public IDisposable {
public:
    INPUT_POINT<> Start;
    INPUT_POINT<float> StartExternalTime;
    INPUT_POINT<> Break;
    OUTPUT_POINT<> Complete;
    float Delay = 0.0f;

    void Constructor() override;
    void Dispose() override;

    /// Whether a delay is waiting.
    bool IsWaiting() const { return _waiting; }

    static constexpr Engine::StoredName<DelayComponent> STORED_NAME{
        "Quelmar.Components.DelayComponent"};
    static void Describe(Engine::TypeBuilder<DelayComponent>& t);

protected:
    void OnDestroy() override;

private:
    void StartHandler();
    void StartExternalTimeHandler(float seconds);
    void BreakHandler();
    void BreakDelay();
    Engine::Routine DelayEnumerator(float seconds);

    Engine::RoutineHandle _delayEnumerator;
    bool _waiting = false;
};

} // namespace Quelmar::Components
