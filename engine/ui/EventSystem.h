#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/input/PointerListener.h"
#include "engine/object/Ref.h"
#include "engine/reflect/StoredName.h"
#include "engine/ui/PointerEvents.h"

#include <map>
#include <vector>

namespace Engine {

class Graphic;

/// Routes pointer input to the widgets under the pointer. Input comes through the injection
/// calls below (a test, a script or the input layer feeds them); each call routes its events at
/// once, on the main thread.
///
/// A pointer hits the topmost raycast-target graphic under it: the highest canvas sorting order
/// first, then the latest in draw (hierarchy) order. The events go to the first object from the
/// hit one upwards that has an active and enabled behaviour taking the event, and there to every
/// such behaviour, in component order:
/// - down: `OnPointerDown` on the press target (the down handler, else the click handler); the
///   drag handler above the hit object becomes the drag candidate;
/// - move: enter and exit when the hit object changes; once the pointer has moved
///   `dragThreshold` pixels from the press, `OnBeginDrag` on the candidate (a press target that is
///   not the candidate gets `OnPointerUp` then and no click), then `OnDrag` on each move;
/// - up: `OnPointerUp` on the press target; `OnPointerClick` on it when no drag began and the
///   pointer is released over an object whose click handler is that target; `OnEndDrag` on a
///   drag that ran. A touch (id 0 or above) also exits what it was over.
/// Only one event system routes: the last one enabled.
class EventSystem : public Behaviour, public PointerListener {
public:
    static constexpr StoredName<EventSystem> STORED_NAME{"Engine.EventSystem"};
    static void Describe(TypeBuilder<EventSystem>& t);

    /// Pixels a press must move before it becomes a drag.
    float dragThreshold = 10.0f;

    /// The routing event system, or null.
    static EventSystem* Current() { return _current.Get(); }

    void PointerDown(int pointerId, Vector2 position,
                     PointerButton button = PointerButton::Left) override;
    void PointerMove(int pointerId, Vector2 position) override;
    void PointerUp(int pointerId, Vector2 position) override;

    /// What the event systems ask when no widget lies under a pointer: the world object there,
    /// or null. The world raycasters live above this folder, so the engine context links them
    /// here; null (the default) routes to widgets only.
    using WorldRaycast = SceneObject* (*)(Vector2 position);
    static void SetWorldRaycast(WorldRaycast raycast) { _worldRaycast = raycast; }

    /// The raycast-target graphics under `position`, topmost first. A root canvas placed through
    /// a camera (`Canvas::EventCamera`) is tested only inside that camera's rectangle, its
    /// widgets where the camera shows them.
    std::vector<Graphic*> RaycastAll(Vector2 position) const;
    /// The object of the topmost one; else the world object there (`SetWorldRaycast`), or null.
    SceneObject* RaycastTopmost(Vector2 position) const;

    /// The first object from `object` upwards with an active and enabled behaviour that
    /// implements `Handler`, or null.
    template <class Handler>
    static SceneObject* GetEventHandler(SceneObject* object);
    /// Calls `call` on every active and enabled behaviour of `object` that implements `Handler`;
    /// whether there was one.
    template <class Handler, class Call>
    static bool Execute(SceneObject* object, Call&& call);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct PointerState {
        PointerEventData data;
        Ref<SceneObject> press;
        Ref<SceneObject> drag;
        Ref<SceneObject> hovered;
        bool pressed = false;
        bool dragging = false;
        bool eligibleForClick = false;
    };

    PointerState& State(int pointerId);
    void Sync(PointerState& state);
    void UpdateHover(PointerState& state, SceneObject* over);

    static inline Ref<EventSystem> _current;
    static inline WorldRaycast _worldRaycast = nullptr;
    std::map<int, PointerState> _pointers;
};

template <class Handler>
SceneObject* EventSystem::GetEventHandler(SceneObject* object) {
    for (SceneObject* o = object; o != nullptr;) {
        for (const auto& component : o->Components()) {
            auto* behaviour = dynamic_cast<Behaviour*>(component.get());
            if (behaviour != nullptr && behaviour->IsActiveAndEnabled() &&
                dynamic_cast<Handler*>(behaviour) != nullptr) {
                return o;
            }
        }
        Transform* parent = o->GetTransform().GetParent();
        o = parent != nullptr ? &parent->GetSceneObject() : nullptr;
    }
    return nullptr;
}

template <class Handler, class Call>
bool EventSystem::Execute(SceneObject* object, Call&& call) {
    if (object == nullptr) {
        return false;
    }
    // Collected first: a handler may add components to the object.
    std::vector<Ref<Behaviour>> targets;
    for (const auto& component : object->Components()) {
        auto* behaviour = dynamic_cast<Behaviour*>(component.get());
        if (behaviour != nullptr && behaviour->IsActiveAndEnabled() &&
            dynamic_cast<Handler*>(behaviour) != nullptr) {
            targets.emplace_back(behaviour);
        }
    }
    for (const Ref<Behaviour>& target : targets) {
        if (Behaviour* behaviour = target.Get();
            behaviour != nullptr && behaviour->IsActiveAndEnabled()) {
            call(*dynamic_cast<Handler*>(behaviour));
        }
    }
    return !targets.empty();
}

} // namespace Engine
