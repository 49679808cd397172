/*
 * Turns pointer positions and button changes into handler calls on scene objects. Each pointer id
 * has its own PointerState holding the hovered, pressed and dragged objects between calls.
 * PointerDown, PointerMove and PointerUp each find the topmost object, update the hover first and
 * then send press, drag or click events. RaycastAll orders the widget hits front to back, and a
 * world raycast is consulted only when no widget is hit. Sync refreshes the event data before the
 * handlers are called.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>
#include <tuple>

namespace Engine {

namespace {

// A candidate widget with its sort keys, most significant first: sorting order, rank of its root
// canvas, and place in that canvas's draw order.
struct Hit {
    Graphic* graphic;
    int sortingOrder;
    int canvasRank;
    int drawIndex;
};

// Depth first in sibling order (the draw order), active objects only.
void Collect(SceneObject& object, int canvasRank, int sortingOrder, int& drawIndex,
             std::vector<Hit>& out) {
    // An inactive object ends the descent, so its whole subtree is left out.
    if (!object.ActiveInHierarchy()) {
        return;
    }
    if (const Canvas* nested = object.GetComponent<Canvas>();
        nested != nullptr && nested->IsActiveAndEnabled()) {
        // The parameter is a copy, so a nested canvas's order applies to its own subtree and not
        // to its siblings. The rank stays that of the root.
        sortingOrder = nested->sortingOrder;
    }
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (graphic->IsActiveAndEnabled() && graphic->raycastTarget) {
            // The index is shared by reference across the recursion, so later-drawn widgets get
            // higher numbers throughout the tree.
            out.push_back(Hit{graphic, sortingOrder, canvasRank, drawIndex++});
        }
    }
    for (Transform* child : object.GetTransform().Children()) {
        Collect(child->GetSceneObject(), canvasRank, sortingOrder, drawIndex, out);
    }
}

} // namespace

void EventSystem::OnEnable() {
    _current = this;
}

void EventSystem::OnDisable() {
    // Only the current system clears the slot; if another has been enabled since, that one stays
    // current.
    if (_current.Address() == this) {
        _current = nullptr;
    }
    // Pointer states are dropped without sending exit, release or end-drag events.
    _pointers.clear();
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 position) const {
    std::vector<Hit> hits;
    int rank = 0;
    for (Canvas* canvas : Canvas::ActiveCanvases()) {
        // Nested canvases are reached through their root in Collect; testing them here as well
        // would report their widgets twice.
        if (!canvas->IsRootCanvas()) {
            continue;
        }
        // A switched-off raycaster takes its canvas out of hit-testing.
        if (const auto* raycaster = canvas->GetSceneObject().GetComponent<GraphicRaycaster>();
            raycaster != nullptr && !raycaster->IsEnabled()) {
            continue;
        }
        // A canvas placed through a camera covers that camera's rectangle only, and its widget
        // rectangles are measured from the rectangle's corner.
        if (canvas->EventCamera() != nullptr && !canvas->PixelRect().Contains(position)) {
            continue;
        }
        const Vector2 onCanvas = position - canvas->ScreenOrigin();
        int drawIndex = 0;
        std::vector<Hit> all;
        Collect(canvas->GetSceneObject(), rank++, canvas->sortingOrder, drawIndex, all);
        for (const Hit& hit : all) {
            // The group check runs only for widgets that were hit, since it walks up the parents
            // each time.
            if (hit.graphic->Raycast(onCanvas) &&
                CombinedCanvasGroups(hit.graphic->GetSceneObject()).blocksRaycasts) {
                hits.push_back(hit);
            }
        }
    }
    // Greater-than puts the front widget first. At equal sorting order, a widget in the canvas of
    // rank 1 beats any in rank 0, whatever their draw indices.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        return std::tie(a.sortingOrder, a.canvasRank, a.drawIndex) >
               std::tie(b.sortingOrder, b.canvasRank, b.drawIndex);
    });
    std::vector<Graphic*> graphics;
    graphics.reserve(hits.size());
    for (const Hit& hit : hits) {
        graphics.push_back(hit.graphic);
    }
    return graphics;
}

SceneObject* EventSystem::RaycastTopmost(Vector2 position) const {
    const std::vector<Graphic*> hits = RaycastAll(position);
    if (!hits.empty()) {
        return &hits.front()->GetSceneObject();
    }
    return _worldRaycast != nullptr ? _worldRaycast(position) : nullptr;
}

EventSystem::PointerState& EventSystem::State(int pointerId) {
    // An unknown id gets a fresh state here, so callers need no separate registration.
    PointerState& state = _pointers[pointerId];
    state.data.pointerId = pointerId;
    return state;
}

// Copies the tracked references into the event data as plain pointers. It is repeated before
// events because an earlier handler may have changed what they refer to, and it clears the used
// flag for the next event.
void EventSystem::Sync(PointerState& state) {
    state.data.pointerPress = state.press.Get();
    state.data.pointerDrag = state.dragging ? state.drag.Get() : nullptr;
    state.data.used = false;
}

void EventSystem::UpdateHover(PointerState& state, SceneObject* over) {
    SceneObject* old = state.hovered.Get();
    // The hit objects are compared, not the handlers found for them.
    if (old == over) {
        return;
    }
    Sync(state);
    Execute<IPointerExitHandler>(GetEventHandler<IPointerExitHandler>(old),
                                 [&](IPointerExitHandler& h) { h.OnPointerExit(state.data); });
    // Changed between the two events: exit handlers run while the old object is still recorded,
    // enter handlers with the new one.
    state.hovered = over;
    Execute<IPointerEnterHandler>(GetEventHandler<IPointerEnterHandler>(over),
                                  [&](IPointerEnterHandler& h) { h.OnPointerEnter(state.data); });
}

void EventSystem::PointerDown(int pointerId, Vector2 position, PointerButton button) {
    if (State(pointerId).pressed) {
        // A press without its release: end it first (that may forget the pointer's state).
        PointerUp(pointerId, State(pointerId).data.position);
    }
    // Looked up again because the release above erases the entry for ids of 0 and up, which would
    // leave an earlier reference dangling.
    PointerState& state = State(pointerId);
    state.data.button = button;
    state.data.delta = position - state.data.position;
    state.data.position = position;
    state.data.pressPosition = position;
    state.data.clickCount = 0;

    SceneObject* over = RaycastTopmost(position);
    UpdateHover(state, over);

    SceneObject* press = GetEventHandler<IPointerDownHandler>(over);
    if (press == nullptr) {
        // Without a press handler, the click handler becomes the pressed object, so click-only
        // widgets can still be clicked.
        press = GetEventHandler<IPointerClickHandler>(over);
    }
    state.press = press;
    // The drag target is fixed at the press; later moves do not search for another.
    state.drag = GetEventHandler<IDragHandler>(over);
    state.pressed = true;
    state.dragging = false;
    state.eligibleForClick = true;
    Sync(state);
    Execute<IPointerDownHandler>(press,
                                 [&](IPointerDownHandler& h) { h.OnPointerDown(state.data); });
}

void EventSystem::PointerMove(int pointerId, Vector2 position) {
    PointerState& state = State(pointerId);
    state.data.delta = position - state.data.position;
    state.data.position = position;
    UpdateHover(state, RaycastTopmost(position));
    if (!state.pressed || state.drag.Get() == nullptr) {
        return;
    }
    // Measured from the press position, not from the last move: with a threshold of 10, steps of 4
    // along a line start the drag on the third, at 12.
    if (!state.dragging && Vector2::Distance(position, state.data.pressPosition) >= dragThreshold) {
        state.dragging = true;
        state.eligibleForClick = false;
        // When a different object takes the drag, the pressed one gets its release now and is
        // forgotten, so PointerUp does not send it a second one.
        if (state.press.Get() != nullptr && state.press.Get() != state.drag.Get()) {
            Sync(state);
            Execute<IPointerUpHandler>(state.press.Get(),
                                       [&](IPointerUpHandler& h) { h.OnPointerUp(state.data); });
            state.press = nullptr;
        }
        Sync(state);
        Execute<IBeginDragHandler>(state.drag.Get(),
                                   [&](IBeginDragHandler& h) { h.OnBeginDrag(state.data); });
    }
    // The move that begins the drag also delivers its first OnDrag.
    if (state.dragging) {
        Sync(state);
        Execute<IDragHandler>(state.drag.Get(), [&](IDragHandler& h) { h.OnDrag(state.data); });
    }
}

void EventSystem::PointerUp(int pointerId, Vector2 position) {
    PointerState& state = State(pointerId);
    // A release without a press changes nothing, not even the stored position.
    if (!state.pressed) {
        return;
    }
    state.data.delta = position - state.data.position;
    state.data.position = position;
    SceneObject* over = RaycastTopmost(position);
    UpdateHover(state, over);

    SceneObject* press = state.press.Get();
    Sync(state);
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(state.data); });
    // A click needs the release to resolve to the same object as the press, and no drag may have
    // begun. It follows the release event and comes before the end of a drag.
    if (press != nullptr && state.eligibleForClick &&
        GetEventHandler<IPointerClickHandler>(over) == press) {
        state.data.clickCount = 1;
        Sync(state);
        Execute<IPointerClickHandler>(
            press, [&](IPointerClickHandler& h) { h.OnPointerClick(state.data); });
    }
    if (state.dragging) {
        Sync(state);
        Execute<IEndDragHandler>(state.drag.Get(),
                                 [&](IEndDragHandler& h) { h.OnEndDrag(state.data); });
    }
    state.press = nullptr;
    state.drag = nullptr;
    state.pressed = false;
    state.dragging = false;
    state.eligibleForClick = false;
    // Ids of 0 and up are forgotten after release, with an exit event for whatever they hovered.
    // Negative ids keep their hover and position for the next move.
    if (pointerId >= 0) {
        UpdateHover(state, nullptr);
        _pointers.erase(pointerId);
    }
}

} // namespace Engine
