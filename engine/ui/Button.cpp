/*
 * Turns a left click into onClick, provided the button is active, enabled and interactable when it
 * arrives.
 */
#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"

namespace Engine {

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    onClick.Invoke();
}

} // namespace Engine
