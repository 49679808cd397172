/*
 * Fades a scene object and its active descendants by moving the alpha of their sprite renderers or
 * materials towards one shared target. Each run of the timer routine first gathers what to fade
 * together with its starting alpha, then applies the eased progress once a frame, and fires
 * `Complete` when the time is up. The gathered lists link these steps, so gathering has to come
 * before the first apply.
 */
#include "components/CommonPack/Tweens/TweenVisible.h"

#include "components/BaseComponents/Abstraction/QuelObjectAbstract.h"
#include "components/CommonPack/Tweens/TweenCatalogue.h"
#include "components/CommonPack/Tweens/TweenEase.h"
#include "engine/assets/Material.h"
#include "engine/async/RoutineWaits.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/log/Debug.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Format.h"
#include "engine/time/Clock.h"
#include "runtime/LogicComponent/ComponentCatalogue.h"
#include "runtime/LogicComponent/EditorAttributes.h"
#include "runtime/Utility/LibraryNames.h"

#include <algorithm>

namespace Quelmar::Components {

namespace {

// Calls `visit` for `object` and each of its descendants that is active in the hierarchy.
template <class F>
void ForEachActive(Engine::SceneObject& object, F&& visit) {
    // An inactive object ends the descent, since nothing below it can be active in the hierarchy
    // either.
    if (!object.ActiveInHierarchy()) {
        return;
    }
    visit(object);
    for (Engine::Transform* child : object.GetTransform().Children()) {
        ForEachActive(child->GetSceneObject(), visit);
    }
}

Engine::Color WithAlpha(Engine::Color color, float alpha) {
    color.a = alpha;
    return color;
}

} // namespace

// Rebuilds both lists, so every run starts from the alphas of that moment, even those left by a
// broken fade. Without an object the lists stay empty, yet the run still lasts its full time and
// completes.
void TweenVisible::Gather() {
    _spriteRenderers.clear();
    _materials.clear();
    Engine::SceneObject* object = FindEngineObject<Engine::SceneObject>(SceneObject);
    if (object == nullptr) {
        Engine::Debug::LogWarning(Engine::Format(
            "[Quelmar]: SceneObject is null or was destroyed. [LogicComponent: {0}]", GetName()));
        return;
    }
    ForEachActive(*object, [this](Engine::SceneObject& each) {
        if (IsSprite) {
            for (Engine::SpriteRenderer* renderer : each.GetComponents<Engine::SpriteRenderer>()) {
                _spriteRenderers.emplace_back(renderer, renderer->GetColor().a);
            }
            // In sprite mode the materials are left alone, so only one of the two lists is ever
            // filled.
            return;
        }
        for (Engine::Renderer* renderer : each.GetComponents<Engine::Renderer>()) {
            for (Engine::Material* material : renderer->GetMaterials()) {
                if (material != nullptr) {
                    _materials.emplace_back(material, material->GetColor().a);
                }
            }
        }
    });
}

// Blends from the recorded alpha, not the current one, so steps do not compound: from 0.8 to a
// target of 0.2 at eased 0.5 gives 0.5. The other colour channels are read anew each time, which
// keeps changes made to them during the fade.
void TweenVisible::Apply(float progress) {
    const float eased = TweenEase(Curve, progress);
    for (auto& [renderer, from] : _spriteRenderers) {
        if (Engine::SpriteRenderer* alive = renderer.Get()) {
            alive->SetColor(WithAlpha(alive->GetColor(), from + eased * (TargetVisible - from)));
        }
    }
    for (auto& [material, from] : _materials) {
        if (Engine::Material* alive = material.Get()) {
            alive->SetColor(WithAlpha(alive->GetColor(), from + eased * (TargetVisible - from)));
        }
    }
}

Engine::Routine TweenVisible::TimerEnumerator() {
    Gather();
    float elapsed = 0.0f;
    // A break leaves the loop without `Complete`, and the alphas stay where the last step put
    // them.
    while (!breakTimer) {
        // The cap makes the last step land exactly on the end: with a time of 1, 0.9 plus a frame
        // of 0.2 gives 1, not 1.1.
        elapsed = std::min(elapsed + Engine::Clock::Current().DeltaTime(), Time);
        // A time of 0 or less has no span to divide: the fade is at its end at once.
        Apply(Time > 0.0f ? std::clamp(elapsed / Time, 0.0f, 1.0f) : 1.0f);
        if (elapsed < Time) {
            co_await Engine::NextFrame();
            continue;
        }
        ResetEnumerators();
        Complete.Execute();
        co_return;
    }
}

void TweenVisible::Describe(Engine::TypeBuilder<TweenVisible>& t) {
    t.Base<TimerAbstract>();
    Catalogue(t, TWEENS_COMPLEX_FOLDER, "TweenVisible",
              "An component for smooth control of object visibility (2D or 3D), by tuning "
              "of transparency");
    t.Field("VisibleType", &TweenVisible::VisibleType)
        .Attribute(ViewInEditorAttribute::ATTRIBUTE_STR);
    t.Field("Time", &TweenVisible::Time).Attribute(ViewInEditorAttribute::ATTRIBUTE_STR);
    t.Field("TargetVisible", &TweenVisible::TargetVisible);
    t.Field("IsSprite", &TweenVisible::IsSprite);
    t.Field("SceneObject", &TweenVisible::SceneObject);
    t.Field("Curve", &TweenVisible::Curve).Attribute(HideInEditorAttribute::ATTRIBUTE_STR);
}

void RegisterTweenVisibleTypes(Engine::TypeRegistry& registry) {
    registry.Register<TweenVisibleType>(COMPONENTS_LIBRARY_STR,
                                        "Quelmar.Components.TweenVisibleType",
                                        [](Engine::TypeBuilder<TweenVisibleType>& t) {
                                            t.Member("Hide", TweenVisibleType::Hide);
                                            t.Member("Show", TweenVisibleType::Show);
                                        });
    // The class brings its own `Describe`, so it needs no callback like the enum's.
    registry.Register<TweenVisible>(COMPONENTS_LIBRARY_STR);
}

} // namespace Quelmar::Components
