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
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"

namespace Quelmar::Components {

void RegisterTweensTypes(Engine::TypeRegistry& registry) {
    constexpr const char* LIB = "Quelmar";
    using Engine::Color;
    using Engine::Vector2;
    using Engine::Vector3;

    registry.Register<Space>(LIB, "Quelmar.Components.Space", [](Engine::TypeBuilder<Space>& t) {
        t.Member("World", Space::World);
        t.Member("Self", Space::Self);
    });
    registry.Register<TweenMotionDefinition>(LIB, "Quelmar.Components.TweenMotionDefinition");
    registry.Register<BoardDefinition>(LIB, "Quelmar.Components.BoardDefinition");

    registry.Register<TweenFromToAbstract<Color>>(
        LIB, "Quelmar.Components.TweenFromToAbstract`1[Engine.Color]");
    registry.Register<TweenFromToAbstract<Vector2>>(
        LIB, "Quelmar.Components.TweenFromToAbstract`1[Engine.Vector2]");
    registry.Register<TweenFromToAbstract<Vector3>>(
        LIB, "Quelmar.Components.TweenFromToAbstract`1[Engine.Vector3]");
    registry.Register<TweenUpDownAbstract<Color>>(
        LIB, "Quelmar.Components.TweenUpDownAbstract`1[Engine.Color]");
    registry.Register<TweenUpDownAbstract<Vector2>>(
        LIB, "Quelmar.Components.TweenUpDownAbstract`1[Engine.Vector2]");
    registry.Register<TweenUpDownAbstract<Vector3>>(
        LIB, "Quelmar.Components.TweenUpDownAbstract`1[Engine.Vector3]");
    registry.Register<TweenVectorFromToAbstract<Vector2>>(
        LIB, "Quelmar.Components.TweenVectorFromToAbstract`1[Engine.Vector2]");
    registry.Register<TweenVectorFromToAbstract<Vector3>>(
        LIB, "Quelmar.Components.TweenVectorFromToAbstract`1[Engine.Vector3]");

    registry.Register<TweenColorFromTo>(LIB, "Quelmar.Components.TweenColorFromTo");
    registry.Register<TweenColorUpDown>(LIB, "Quelmar.Components.TweenColorUpDown");
    registry.Register<TweenQuaternionFromTo>(LIB, "Quelmar.Components.TweenQuaternionFromTo");
    registry.Register<TweenQuaternionUpDown>(LIB, "Quelmar.Components.TweenQuaternionUpDown");
    registry.Register<TweenVector2FromTo>(LIB, "Quelmar.Components.TweenVector2FromTo");
    registry.Register<TweenVector2UpDown>(LIB, "Quelmar.Components.TweenVector2UpDown");
    registry.Register<TweenVector3FromTo>(LIB, "Quelmar.Components.TweenVector3FromTo");
    registry.Register<TweenVector3UpDown>(LIB, "Quelmar.Components.TweenVector3UpDown");

    // The transform bases are shared with other packs: whichever registers first wins.
    if (registry.Find<QuelObjectAbstract<Engine::SceneObject>>() == nullptr) {
        registry.Register<QuelObjectAbstract<Engine::SceneObject>>(
            LIB, "Quelmar.Components.QuelObjectAbstract`1[Engine.SceneObject]");
    }
    if (registry.Find<SceneObjectComponentAbstract<Engine::Transform>>() == nullptr) {
        registry.Register<SceneObjectComponentAbstract<Engine::Transform>>(
            LIB, "Quelmar.Components.SceneObjectComponentAbstract`1[Engine.Transform]");
    }
    registry.Register<TweenShake>(LIB, "Quelmar.Components.TweenShake");
    registry.Register<TweenTranslateComponent>(LIB, "Quelmar.Components.TweenTranslateComponent");
    registry.Register<TweenRotateAroundComponent>(LIB,
                                                  "Quelmar.Components.TweenRotateAroundComponent");
    registry.Register<TweenRotateComponent>(LIB, "Quelmar.Components.TweenRotateComponent");
    registry.Register<TweenFollower>(LIB, "Quelmar.Components.TweenFollower");
}

} // namespace Quelmar::Components
