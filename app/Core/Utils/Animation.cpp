/*
 * Builds scale tweens for a button and hands them to its press relay as closures. Each set-up call
 * takes the object's local scale at that moment as the rest scale, so calling it on an already
 * enlarged object makes that size the rest. The closures of one call share one tween queue, which
 * a press or release clears before queuing a tween from the current scale, so an unfinished
 * animation turns round without a jump.
 */
#include "app/Core/Utils/Animation.h"

#include "app/Core/Utils/ESUpDownHelper.h"
#include "app/Core/Utils/Tween.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "runtime/Utility/QuelObject.h"

namespace Quelmar::Utils {

namespace {

using ScaleWriter = std::function<void(const Engine::Vector3&)>;

// Writes a scale into the object's transform while the object lives; made once per animation.
ScaleWriter WriterFor(Engine::SceneObject& object) {
    // The closure holds a `Ref` and asks it on each write, because a queued tween can still call
    // it after the object is gone.
    return [target = Engine::Ref<Engine::SceneObject>(&object)](const Engine::Vector3& scale) {
        if (Engine::SceneObject* alive = target.Get()) {
            alive->GetTransform().SetLocalScale(scale);
        }
    };
}

// Falls back to `One` once the object is gone; the value then has no effect, as the writer drops
// its writes too.
Engine::Vector3 ScaleOf(const Engine::Ref<Engine::SceneObject>& object) {
    Engine::SceneObject* alive = object.Get();
    return alive != nullptr ? alive->GetTransform().LocalScale() : Engine::Vector3::One;
}

Engine::Vector3 Times(const Engine::Vector3& v, float k) {
    return {v.x * k, v.y * k, v.z * k};
}

} // namespace

void Animation::ButtonScaling(const QuelObject& container, float power, float time) {
    Engine::Button* button = container.Get<Engine::Button>();
    if (button == nullptr) {
        return;
    }
    Engine::SceneObject& object = button->GetSceneObject();
    auto& relay = object.AddComponent<ESUpDownHelper>();
    const Engine::Vector3 startScale = object.GetTransform().LocalScale();
    // A start scale of (2, 2, 1) with `power` 1.5 gives (3, 3, 1.5).
    const Engine::Vector3 powerScale = Times(startScale, power);
    auto queue = std::make_shared<TweenQueue>(relay);
    const ScaleWriter write = WriterFor(object);
    const Engine::Ref<Engine::Selectable> widget(button);
    const Engine::Ref<Engine::SceneObject> target(&object);

    auto tweenTo = [queue, widget, target, write, time](Engine::Vector3 scale) {
        const Engine::Selectable* alive = widget.Get();
        // Checked at each event, not once at set-up, so a widget switched off later stops reacting
        // without its handlers being removed.
        if (alive == nullptr || !alive->IsInteractable()) {
            return;
        }
        queue->Clear();
        queue->Enqueue(Tween::Vector(ScaleOf(target), scale, time, write));
    };
    relay.RegisterHandlers([tweenTo, powerScale] { tweenTo(powerScale); },
                           [tweenTo, startScale] { tweenTo(startScale); });
}

std::shared_ptr<TweenQueue> Animation::ButtonPulsation(const QuelObject& container, float power,
                                                       float time) {
    Engine::Button* button = container.Get<Engine::Button>();
    if (button == nullptr) {
        return nullptr;
    }
    return ButtonPulsation(button->GetSceneObject(), power, time);
}

std::shared_ptr<TweenQueue> Animation::ButtonPulsation(Engine::SceneObject& container, float power,
                                                       float time) {
    Engine::Selectable* selectable = container.GetComponent<Engine::Selectable>();
    if (selectable == nullptr) {
        return nullptr;
    }
    auto& relay = container.AddComponent<ESUpDownHelper>();
    const Engine::Vector3 startScale = container.GetTransform().LocalScale();
    const Engine::Vector3 powerScale = Times(startScale, power);
    const float halfTime = time * 0.5f;
    auto queue = std::make_shared<TweenQueue>(relay);
    const ScaleWriter write = WriterFor(container);
    const Engine::Ref<Engine::Selectable> widget(selectable);
    const Engine::Ref<Engine::SceneObject> target(&container);

    // A factory, not one stored tween: the pulse is queued at set-up and again after a release,
    // each time as a new tween.
    auto pulse = [startScale, powerScale, time, write] {
        return Tween::VectorPingPong(startScale, powerScale, time, write, 1);
    };
    auto interactable = [widget] {
        const Engine::Selectable* alive = widget.Get();
        return alive != nullptr && alive->IsInteractable();
    };
    relay.RegisterHandlers(
        [queue, interactable, target, write, powerScale, halfTime] {
            if (!interactable()) {
                return;
            }
            // Drops the running pulse first, so that the growth does not share the queue with it.
            queue->Clear();
            queue->Enqueue(Tween::Vector(ScaleOf(target), powerScale, halfTime, write));
        },
        [queue, interactable, target, write, startScale, halfTime, pulse] {
            if (!interactable()) {
                return;
            }
            queue->Clear();
            // The shrink must be queued before the pulse, since the pulse starts from the start
            // scale and would otherwise jump there from the pressed size.
            queue->Enqueue(Tween::Vector(ScaleOf(target), startScale, halfTime, write));
            queue->Enqueue(pulse());
        });
    queue->Enqueue(pulse());
    // The handlers hold the same pointer, so the caller may discard the result without ending the
    // pulse.
    return queue;
}

} // namespace Quelmar::Utils
