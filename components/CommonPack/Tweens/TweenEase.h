#pragma once

#include "engine/math/AnimationCurve.h"
#include "runtime/LogicComponent/VariableLink.h"

namespace Quelmar::Components {

/// The easing of a tween: the curve bound to `curve` evaluated at `t`, or `t` itself when the
/// link is unbound or its curve has no keys (an empty curve would flatten every tween to 0).
inline float TweenEase(const VARIABLE_LINK<Engine::AnimationCurve>& curve, float t) {
    if (!curve.VariableWasSet() || curve.Value().Length() == 0) {
        return t;
    }
    return curve.Value().Evaluate(t);
}

} // namespace Quelmar::Components
