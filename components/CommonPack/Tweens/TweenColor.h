#pragma once

#include "components/CommonPack/Tweens/TweenFromToAbstract.h"
#include "components/CommonPack/Tweens/TweenUpDownAbstract.h"
#include "engine/math/Color.h"
#include "engine/reflect/StoredName.h"

namespace Quelmar::Components {

/// A colour from a start to an end value ("Quelmar.Components.TweenColorFromTo").
class TweenColorFromTo : public TweenFromToAbstract<Engine::Color> {
public:
    Engine::Color Tween(PointArg<Engine::Color> from, PointArg<Engine::Color> to,
                        float t) override {
        // Each of r, g, b and a, t clamped to [0, 1].
        return Engine::Color::Lerp(from, to, t);
    }

    static constexpr Engine::StoredName<TweenColorFromTo> STORED_NAME{
        "Quelmar.Components.TweenColorFromTo"};
    static void Describe(Engine::TypeBuilder<TweenColorFromTo>& t);
};

/// A colour from a start value to a peak and on to an end value
/// ("Quelmar.Components.TweenColorUpDown").
class TweenColorUpDown : public TweenUpDownAbstract<Engine::Color> {
public:
    Engine::Color Tween(PointArg<Engine::Color> from, PointArg<Engine::Color> to,
                        float t) override {
        // Each of r, g, b and a, t clamped to [0, 1].
        return Engine::Color::Lerp(from, to, t);
    }

    static constexpr Engine::StoredName<TweenColorUpDown> STORED_NAME{
        "Quelmar.Components.TweenColorUpDown"};
    static void Describe(Engine::TypeBuilder<TweenColorUpDown>& t);
};

} // namespace Quelmar::Components
