/*
 * Keeps the pressed and inside flags from pointer events, for derived widgets to build on. Only a
 * press asks whether the widget is interactable.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Engine {

bool Selectable::IsInteractable() const {
    return interactable && CombinedCanvasGroups(GetSceneObject()).interactable;
}

Graphic* Selectable::GetTargetGraphic() const {
    return _targetGraphic != nullptr ? _targetGraphic : GetComponent<Graphic>();
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button == PointerButton::Left && IsInteractable()) {
        _pressed = true;
    }
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    // Not tied to `IsInteractable`, so a widget switched off during a press still lets go.
    if (eventData.button == PointerButton::Left) {
        _pressed = false;
    }
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _inside = true;
}

void Selectable::OnPointerExit(PointerEventData&) {
    _inside = false;
}

// Clears both flags so that no stale press or hover survives until the widget is enabled again.
void Selectable::OnDisable() {
    _pressed = false;
    _inside = false;
}

} // namespace Engine
