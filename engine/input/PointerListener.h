#pragma once

#include "engine/input/PointerButton.h"
#include "engine/math/Vector2.h"

namespace Engine {

/// Receives a frame's pointer changes from `Input::FeedPointers`. The event system implements it,
/// so that input needs to know nothing of what routes the pointers. Positions are screen pixels,
/// origin at the bottom left; a pointer id is a finger id, or -1 - button for the mouse.
class PointerListener {
public:
    virtual void PointerDown(int pointerId, Vector2 position,
                             PointerButton button = PointerButton::Left) = 0;
    virtual void PointerMove(int pointerId, Vector2 position) = 0;
    virtual void PointerUp(int pointerId, Vector2 position) = 0;

protected:
    ~PointerListener() = default;
};

} // namespace Engine
