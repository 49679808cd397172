#pragma once

namespace Engine {

class DrawTarget;

/// Draws every enabled root canvas of the open scenes over what `target` holds, by sorting
/// order: their graphics in hierarchy order (a child over its parent).
void DrawCanvases(DrawTarget& target);

} // namespace Engine
