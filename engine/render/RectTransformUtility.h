#pragma once

#include "engine/math/Vector2.h"

namespace Engine {

class RectTransform;

/// Screen-point questions about widget rectangles.
namespace RectTransformUtility {

/// Whether the screen point (pixels from the bottom left) lies in the widget's rectangle (its
/// lower and left edges count, its upper and right ones do not). Canvases cover the screen in
/// pixels whatever camera they name, so no camera is needed to answer.
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen);

} // namespace RectTransformUtility

} // namespace Engine
