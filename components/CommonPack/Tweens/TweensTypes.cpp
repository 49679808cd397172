/*
 * Enters the tween family in the type registry with bases ahead of the types built on them: first
 * an enum and two records, then the instantiated generic bases, the value tweens, and last the
 * transform tweens. A generic base is registered once for each type argument, with its name
 * spelled out as text. The transform bases may already be present, so they are looked up before
 * they are added. Nothing is kept here; the results all go into the registry passed in.
 */
#include "components/CommonPack/Tweens/TweensTypes.h"

#include "components/BaseComponents/Abstraction/AbstractionDescribe.h"
#include "components/CommonPack/Tweens/BoardDefinition.h"
#include "components/CommonPack/Tweens/TweenColor.h"
#include "components/CommonPack/Tweens/TweenFollower.h"
#include "components/CommonPack/Tweens/TweenMotionDefinition.h"
#include "components/CommonPack/Tweens/TweenQuaternion.h"
#include "components/CommonPack/Tweens/TweenRotateAroundComponent.h"
#include "components/CommonPack/Tweens/TweenRotateComponent.h"
#include "components/CommonPack/Tweens/TweenShake.h"
#include "components/CommonPack/Tweens/TweenSpace.h"
#include "components/CommonPack/Tweens/TweenTranslateComponent.h"
#include "components/CommonPack/Tweens/TweenVector.h"
#include "components/CommonPack/Tweens/TweensDescribe.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/Utility/LibraryNames.h"

namespace Quelmar::Components {

void RegisterTweensTypes(Engine::TypeRegistry& registry) {
    using Engine::Color;
    using Engine::Vector2;
    using Engine::Vector3;

    // An enum cannot hold a static `Describe`, so its name and its members are passed in here. A
    // value added to `Space` needs its own `Member` line.
    registry.Register<Space>(COMPONENTS_LIBRARY_STR, "Quelmar.Components.Space",
                             [](Engine::TypeBuilder<Space>& t) {
                                 t.Member("World", Space::World);
                                 t.Member("Self", Space::Self);
                             });
    registry.Register<TweenMotionDefinition>(COMPONENTS_LIBRARY_STR);
    registry.Register<BoardDefinition>(COMPONENTS_LIBRARY_STR);

    // The name follows the .NET pattern for a generic type with its arguments filled in: the
    // number after the backtick counts the arguments, here one, and the brackets name it. The text
    // is not derived from the C++ type, so a new instantiation must be given a matching name by
    // hand.
    registry.Register<TweenFromToAbstract<Color>>(
        COMPONENTS_LIBRARY_STR, "Quelmar.Components.TweenFromToAbstract`1[Engine.Color]");
    registry.Register<TweenFromToAbstract<Vector2>>(
        COMPONENTS_LIBRARY_STR, "Quelmar.Components.TweenFromToAbstract`1[Engine.Vector2]");
    registry.Register<TweenFromToAbstract<Vector3>>(
        COMPONENTS_LIBRARY_STR, "Quelmar.Components.TweenFromToAbstract`1[Engine.Vector3]");
    registry.Register<TweenUpDownAbstract<Color>>(
        COMPONENTS_LIBRARY_STR, "Quelmar.Components.TweenUpDownAbstract`1[Engine.Color]");
    registry.Register<TweenUpDownAbstract<Vector2>>(
        COMPONENTS_LIBRARY_STR, "Quelmar.Components.TweenUpDownAbstract`1[Engine.Vector2]");
    registry.Register<TweenUpDownAbstract<Vector3>>(
        COMPONENTS_LIBRARY_STR, "Quelmar.Components.TweenUpDownAbstract`1[Engine.Vector3]");
    // These come after `TweenFromToAbstract` because each names the instantiation with the same
    // vector type as its base. Color has no entry here, since its from-to tween derives straight
    // from `TweenFromToAbstract`.
    registry.Register<TweenVectorFromToAbstract<Vector2>>(
        COMPONENTS_LIBRARY_STR, "Quelmar.Components.TweenVectorFromToAbstract`1[Engine.Vector2]");
    registry.Register<TweenVectorFromToAbstract<Vector3>>(
        COMPONENTS_LIBRARY_STR, "Quelmar.Components.TweenVectorFromToAbstract`1[Engine.Vector3]");

    registry.Register<TweenColorFromTo>(COMPONENTS_LIBRARY_STR);
    registry.Register<TweenColorUpDown>(COMPONENTS_LIBRARY_STR);
    // The quaternion tweens rest on the `Vector3` bases registered above, so no quaternion
    // instantiation of a base is needed.
    registry.Register<TweenQuaternionFromTo>(COMPONENTS_LIBRARY_STR);
    registry.Register<TweenQuaternionUpDown>(COMPONENTS_LIBRARY_STR);
    registry.Register<TweenVector2FromTo>(COMPONENTS_LIBRARY_STR);
    registry.Register<TweenVector2UpDown>(COMPONENTS_LIBRARY_STR);
    registry.Register<TweenVector3FromTo>(COMPONENTS_LIBRARY_STR);
    registry.Register<TweenVector3UpDown>(COMPONENTS_LIBRARY_STR);

    // The transform bases are shared with other packs: whichever registers first wins.
    if (registry.Find<QuelObjectAbstract<Engine::SceneObject>>() == nullptr) {
        registry.Register<QuelObjectAbstract<Engine::SceneObject>>(
            COMPONENTS_LIBRARY_STR, "Quelmar.Components.QuelObjectAbstract`1[Engine.SceneObject]");
    }
    // Tested separately, because finding the other base does not show that this one is registered
    // too.
    if (registry.Find<SceneObjectComponentAbstract<Engine::Transform>>() == nullptr) {
        registry.Register<SceneObjectComponentAbstract<Engine::Transform>>(
            COMPONENTS_LIBRARY_STR,
            "Quelmar.Components.SceneObjectComponentAbstract`1[Engine.Transform]");
    }
    // From here on both transform bases are in the registry, whether they were added above or by
    // another pack.
    registry.Register<TweenShake>(COMPONENTS_LIBRARY_STR);
    registry.Register<TweenTranslateComponent>(COMPONENTS_LIBRARY_STR);
    registry.Register<TweenRotateAroundComponent>(COMPONENTS_LIBRARY_STR);
    registry.Register<TweenRotateComponent>(COMPONENTS_LIBRARY_STR);
    registry.Register<TweenFollower>(COMPONENTS_LIBRARY_STR);
}

} // namespace Quelmar::Components
