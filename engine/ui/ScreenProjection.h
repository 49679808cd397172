#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Rect.h"

namespace Engine {

/// What a screen-space-camera canvas needs of the camera it names: the screen rectangle the
/// camera draws into. The cameras live above this folder (engine/render), so a canvas keeps its
/// camera through this base, which `Camera` is; a stored "worldCamera" naming any other component
/// does not load.
class ScreenProjection : public Behaviour {
public:
    /// The rectangle on the screen this view covers, in pixels from the bottom left.
    virtual Rect PixelRect() const = 0;

protected:
    ScreenProjection() = default;
};

} // namespace Engine
