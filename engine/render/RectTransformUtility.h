#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace Engine {

class RectTransform;

/// Screen-point questions about widget rectangles.
namespace RectTransformUtility {

/// The widget's rectangle in screen pixels (from the bottom left). A canvas placed through a
/// camera (`Canvas::EventCamera`) fills that camera's rectangle, so its widgets lie within it;
/// other canvases cover the screen. A widget outside any canvas is taken as on the screen.
Rect ScreenRectangle(const RectTransform& rect);

/// Whether the screen point lies in the widget's rectangle (its lower and left edges count, its
/// upper and right ones do not) and, for a canvas placed through a camera, in that camera's
/// rectangle too, as the event system tests it.
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen);

} // namespace RectTransformUtility

} // namespace Engine
