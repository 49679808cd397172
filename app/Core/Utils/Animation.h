#pragma once

#include "app/Core/Utils/TweenQueue.h"

#include <memory>

namespace Engine {
class SceneObject;
}

namespace Quelmar {
class QuelObject;
}

namespace Quelmar::Utils {

/// Press feedback for buttons. Each animation adds a press relay (`ESUpDownHelper`) to the
/// button's object and keeps its state (start scale, power scale, its own tween queue) in the
/// relay's handlers, so it lives as long as the button. Presses and releases of a widget that is
/// not interactable change nothing. Scales are written only while the object lives.
struct Animation {
    /// Pressing grows the button's local scale to start scale × `power` in `time` seconds;
    /// releasing shrinks it back to the start scale. Nothing when `container` holds no button.
    static void ButtonScaling(const QuelObject& container, float power, float time);

    /// As the scene-object form, on the button's object; null when `container` holds no button.
    static std::shared_ptr<TweenQueue> ButtonPulsation(const QuelObject& container, float power,
                                                       float time);
    /// Pulses the object's selectable widget between its start scale and start scale × `power`
    /// (one way in `time` seconds) from now on. Pressing stops the pulse and grows it to the power
    /// scale in `time` / 2; releasing shrinks it to the start scale in `time` / 2 and then pulses
    /// again. The returned queue stops the pulse when cleared. Null when the object has no
    /// selectable widget.
    static std::shared_ptr<TweenQueue> ButtonPulsation(Engine::SceneObject& container, float power,
                                                       float time);
};

} // namespace Quelmar::Utils
