#pragma once

namespace Engine {

class DrawTarget;

/// Draws what the player sees into a drawing target of the screen's size: every enabled camera
/// in depth order, each clearing as it is set and drawing its visible renderers, then every root
/// canvas by sorting order (`DrawCanvases`). Drawing is asked for, never needed for the logic to
/// run: a headless run draws only when a picture is wanted. Main thread only.
class FrameDrawer {
public:
    /// Draws the current frame of the open scenes into `target`.
    void Draw(DrawTarget& target);
};

} // namespace Engine
