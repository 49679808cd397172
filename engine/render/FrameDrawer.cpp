#include "engine/render/FrameDrawer.h"

#include "engine/render/CanvasDrawer.h"
#include "engine/render/DrawTarget.h"

namespace Engine {

void FrameDrawer::Draw(DrawTarget& target) {
    target.Clear(Color(0.0f, 0.0f, 0.0f, 1.0f));
    DrawCanvases(target);
    target.ForgetDeadTextures();
}

} // namespace Engine
