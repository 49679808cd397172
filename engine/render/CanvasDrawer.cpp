#include "engine/render/CanvasDrawer.h"

#include "engine/render/DrawTarget.h"

namespace Engine {

void DrawCanvases(DrawTarget&) {}

} // namespace Engine
