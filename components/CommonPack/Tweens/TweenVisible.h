#pragma once

#include "components/BaseComponents/Abstraction/TimerAbstract.h"
#include "engine/math/AnimationCurve.h"
#include "engine/object/Ref.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/VariableLink.h"
#include "runtime/Utility/QuelObject.h"

#include <utility>
#include <vector>

namespace Engine {
class Material;
class SpriteRenderer;
class TypeRegistry;
} // namespace Engine

namespace Quelmar::Components {

/// Which way `TweenVisible` fades ("Quelmar.Components.TweenVisibleType").
enum class TweenVisibleType { Hide = 0, Show = 1 };

/// Fades an object, with its descendants, by the alpha of its sprite renderers (`IsSprite`) or of
/// its renderers' own material copies ("Quelmar.Components.TweenVisible"). A start gathers the
/// active renderers afresh and fades each from the alpha it has then to `TargetVisible` over
/// `Time` seconds (eased by `Curve` when one is bound); red, green and blue stay. `VisibleType` is
/// kept as stored: the direction follows from each alpha and the target, so a `Show` of an object
/// already visible leaves it visible. With no object there is a warning, nothing fades, and
/// `Complete` still follows after `Time`. A `Time` of 0 or less reaches the target inside `Start`.
/// `Break` and disposal stop the fade where it is.
class TweenVisible : public TimerAbstract {
public:
    TweenVisibleType VisibleType = TweenVisibleType::Hide;
    float Time = 0.0f;
    float TargetVisible = 0.0f;
    bool IsSprite = false;
    VARIABLE_LINK<QuelObject> SceneObject;
    VARIABLE_LINK<Engine::AnimationCurve> Curve;

    static constexpr Engine::StoredName<TweenVisible> STORED_NAME{
        "Quelmar.Components.TweenVisible"};
    static void Describe(Engine::TypeBuilder<TweenVisible>& t);

protected:
    Engine::Routine TimerEnumerator() override;

private:
    void Gather();
    void Apply(float progress);

    // The gathered renderers and materials with the alpha each had when the fade started.
    std::vector<std::pair<Engine::Ref<Engine::SpriteRenderer>, float>> _spriteRenderers;
    std::vector<std::pair<Engine::Ref<Engine::Material>, float>> _materials;
};

/// Registers `TweenVisible` and `TweenVisibleType`.
void RegisterTweenVisibleTypes(Engine::TypeRegistry& registry);

} // namespace Quelmar::Components
