#include "app/Core/Helpers/ScreenRatioChoice.h"

#include "engine/ui/Canvas.h"

namespace Quelmar::Layout {

float ScreenAspect() {
    const Engine::Vector2 screen = Engine::Canvas::ScreenSize();
    // A screen without area has no ratio; dividing would pick an arbitrary entry.
    if (!(screen.x > 0.0f) || !(screen.y > 0.0f)) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    return screen.x / screen.y;
}

} // namespace Quelmar::Layout
