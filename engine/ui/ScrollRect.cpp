/*
 * Moves the content by each drag step, divided by the canvas scale so that it keeps pace with the
 * pointer: 10 pixels at scale 2 are 5 units.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void ScrollRect::OnDrag(PointerEventData& eventData) {
    RectTransform* moved = content.Get();
    if (moved == nullptr) {
        return;
    }
    const Canvas* canvas = moved->GetCanvas();
    const Vector2 step = eventData.delta / (canvas != nullptr ? canvas->ScaleFactor() : 1.0f);
    if (horizontal) {
        moved->anchoredPosition.x += step.x;
    }
    if (vertical) {
        moved->anchoredPosition.y += step.y;
    }
}

} // namespace Engine
