#pragma once

#include "engine/math/Vector3.h"

namespace Engine {

class SceneObject;

/// One object under a screen point, as the pointer raycast finds it. Pointers are valid while
/// the object lives.
struct PointerHit {
    SceneObject* object = nullptr;
    /// Where the pointer's ray met the object, in world units (zero for a widget).
    Vector3 worldPosition;
    /// From the camera's near plane along the ray (0 for a widget).
    float distance = 0.0f;
    /// The depth of the camera whose raycaster found it (widgets come before every camera).
    float cameraDepth = 0.0f;
    /// The hit object's renderer's drawing order (0 without a renderer, and in 3D).
    int sortingOrder = 0;
};

} // namespace Engine
