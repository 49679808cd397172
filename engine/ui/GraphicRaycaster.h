#pragma once

#include "engine/core/Behaviour.h"

namespace Engine {

/// The pointer hit-testing switch of the root canvas on its object: while the raycaster is
/// disabled, the event system finds no widget of that canvas under a pointer, so nothing there
/// receives pointer events. A root canvas without a raycaster is always tested.
class GraphicRaycaster : public Behaviour {};

} // namespace Engine
