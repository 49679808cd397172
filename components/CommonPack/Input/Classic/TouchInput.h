#pragma once

#include "components/CommonPack/Input/Classic/InputAbstract.h"
#include "engine/input/Touch.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/OutputPoint.h"

#include <cstdint>

namespace Quelmar::Components {

/// Sends the player's touches into the graph ("Quelmar.Components.TouchInput"). The start hook
/// sets the process-wide multi-touch switch to `MultiTouch`; each frame, while `currentState`
/// is on, `TouchDone` carries a copy of each of the first `TouchLimit` touches in report order
/// (every touch when it is 0, none when it is negative).
class TouchInput : public InputAbstract {
public:
    OUTPUT_POINT<Engine::Touch> TouchDone;
    /// For the editor only.
    bool SimulateOverMouse = false;
    std::int32_t TouchLimit = 1;
    bool MultiTouch = false;

    void OnStartHook();
    void OnFrameHook();

    static constexpr Engine::StoredName<TouchInput> STORED_NAME{"Quelmar.Components.TouchInput"};
    static void Describe(Engine::TypeBuilder<TouchInput>& t);
};

} // namespace Quelmar::Components
