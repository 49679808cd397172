/*
 * Converts a widget's own rectangle to screen pixels by adding the screen origin of its root
 * canvas, and tests points against the result. Both functions look up the root canvas, so nested
 * canvases share one origin.
 */
#include "engine/render/RectTransformUtility.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

Canvas* RootCanvasOf(const RectTransform& rect) {
    Canvas* canvas = rect.GetSceneObject().GetComponentInParent<Canvas>();
    return canvas != nullptr ? canvas->RootCanvas() : nullptr;
}

} // namespace

Rect RectTransformUtility::ScreenRectangle(const RectTransform& rect) {
    Rect screen = rect.ScreenRect();
    if (const Canvas* canvas = RootCanvasOf(rect)) {
        const Vector2 origin = canvas->ScreenOrigin();
        // With an origin of (100, 0), a widget at x = 20 lands at x = 120.
        screen.X += origin.x;
        screen.Y += origin.y;
    }
    return screen;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen) {
    // Only a canvas with an event camera is limited to its pixel rectangle.
    if (const Canvas* canvas = RootCanvasOf(rect); canvas != nullptr &&
                                                   canvas->EventCamera() != nullptr &&
                                                   !canvas->PixelRect().Contains(screen)) {
        return false;
    }
    return ScreenRectangle(rect).Contains(screen);
}

} // namespace Engine
