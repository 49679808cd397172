#pragma once

#include "engine/assets/Texture2D.h"

#include <memory>
#include <string>

namespace Engine {

class FrameDrawer;

/// Draws the current frame with `drawer` into a drawing target of the screen's pixel size
/// (`Canvas::ScreenSize`, rounded) and reads it into a new texture called `name`: the whole
/// screen from (0, 0), four bytes per pixel: alpha, red, green, blue (`TextureFormat::ARGB32`),
/// bottom row first, as the saved puzzle picture is made. The caller owns the picture.
/// Throws `std::invalid_argument` when the screen size is outside the texture limits.
std::unique_ptr<Texture2D> CaptureScreen(FrameDrawer& drawer, std::string name);

} // namespace Engine
