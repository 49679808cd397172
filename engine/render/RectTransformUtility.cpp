#include "engine/render/RectTransformUtility.h"

#include "engine/ui/RectTransform.h"

namespace Engine {

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen) {
    return rect.ScreenRect().Contains(screen);
}

} // namespace Engine
