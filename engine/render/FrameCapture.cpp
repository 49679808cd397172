/*
 * Draws one frame off screen and keeps only its pixels: the target is a local, so its renderer is
 * gone on return while the texture survives.
 */
#include "engine/render/FrameCapture.h"

#include "engine/render/DrawTarget.h"
#include "engine/render/FrameDrawer.h"
#include "engine/ui/Canvas.h"

#include <cmath>

namespace Engine {

std::unique_ptr<Texture2D> CaptureScreen(FrameDrawer& drawer, std::string name) {
    const Vector2 screen = Canvas::ScreenSize();
    DrawTarget target(static_cast<int>(std::lround(screen.x)),
                      static_cast<int>(std::lround(screen.y)));
    drawer.Draw(target);
    return target.Capture(std::move(name), TextureFormat::ARGB32);
}

} // namespace Engine
