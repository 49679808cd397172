#pragma once

#include "engine/math/Vector2.h"
#include "engine/render/PointerHit.h"

#include <string>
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

/// Where a pointer goes to press an object (`PlaceOnScreen`), or why it cannot.
struct ScreenPlacement {
    enum class Problem { None, NoMainCamera, BehindCamera, OffScreen };
    Problem problem = Problem::None;
    /// Screen pixels from the bottom left; meaningful when there is no problem.
    Vector2 point;

    bool Placed() const { return problem == Problem::None; }
    /// The problem as one line naming the object by `path` ("no main camera to place
    /// World/Truck", "World/Truck is behind the camera", "World/Truck is off the screen"); empty
    /// when placed.
    std::string Describe(const std::string& path) const;
};

/// The screen point that presses `object`. A widget (an object with a `RectTransform`) is pressed
/// at its rectangle's centre (`RectTransformUtility::ScreenRectangle`). A world object is pressed
/// where the main camera (`Camera::Main`) shows the centre of what a raycast hits: its first
/// enabled 3D collider's bounds, else its first renderer's bounds, else its position.
/// That point must lie in front of the camera and inside the camera's rectangle.
ScreenPlacement PlaceOnScreen(const SceneObject& object);

} // namespace Engine
