#pragma once

namespace Engine {

/// The size of the screen that the root canvases cover, in pixels. The engine context owns it and
/// makes it current (`ContextSlots::screen`), so the canvases read and set it without knowing who
/// drives the frames.
struct Screen {
    int width = 1920;
    int height = 1080;
};

} // namespace Engine
