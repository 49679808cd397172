#pragma once

#include "engine/math/Vector2.h"
#include "engine/render/PointerHit.h"

#include <vector>

namespace Engine {

class SceneObject;

/// What lies under a screen point (pixels), topmost first: the widgets the routing event
/// system finds (none without one), which cover the whole world; then the hits of every
/// enabled world raycaster, the cameras of highest depth first, within one depth the highest
/// sorting order, then the nearest.
std::vector<PointerHit> RaycastPointerAll(Vector2 screen);

/// The object of the topmost hit, or null. Its events go to it and up its parents, as the
/// event system delivers them (`EventSystem::GetEventHandler`).
SceneObject* RaycastPointer(Vector2 screen);

} // namespace Engine
