#pragma once

#include "engine/assets/Texture2D.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/reflect/StoredName.h"
#include "engine/render/Ray.h"
#include "engine/ui/ScreenProjection.h"

#include <cstdint>
#include <vector>

namespace Engine {

/// A view of the scene from its object's transform, looking along the object's forward (+z)
/// with its up (+y) at the top of the picture; scale is ignored. A camera holds what a drawing
/// needs (`FrameDrawer` draws through it) and maps points between the world, the screen and
/// its viewport.
///
/// Spaces: screen points are pixels from the bottom left of the screen (of the target texture
/// when there is one); viewport points are fractions 0..1 of the camera's own rectangle. In both
/// the z component is the distance in front of the camera along its forward, in world units.
/// A canvas in screen-space-camera mode names its camera through `ScreenProjection`, the base
/// engine/ui declares so that it need not know this class. Main thread only.
class Camera final : public ScreenProjection {
public:
    static constexpr StoredName<Camera> STORED_NAME{"Engine.Camera"};
    /// The tag of the main camera's object.
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    /// Orthographic (a box of `orthographicSize`) or perspective (a frustum of `fieldOfView`).
    bool orthographic = false;
    /// Half the height of the view, in world units, when orthographic.
    float orthographicSize = 5.0f;
    /// The vertical field of view in degrees, when perspective.
    float fieldOfView = 60.0f;
    /// Distances of the clip planes in front of the camera, in world units.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    /// Cameras draw in rising depth; the highest is on top, so its raycasters are asked first.
    float depth = 0.0f;
    /// What the picture is cleared to.
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
    /// Layers (bit n for layer n) this camera sees; its raycasters find nothing on the others.
    std::int32_t cullingMask = ~0;
    /// The screen rectangle the camera draws into, in fractions of the screen.
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
    /// The texture the camera draws into instead of the screen; its size is then the screen's.
    Ref<Texture2D> targetTexture;

    static void Describe(TypeBuilder<Camera>& t);

    /// The first enabled camera on an active object tagged "MainCamera", in the order the
    /// cameras were enabled; null when there is none.
    static Camera* Main();
    /// The enabled cameras on active objects, in the order they were enabled.
    static std::vector<Camera*> AllCameras();

    /// The screen (or target texture) size in pixels.
    Vector2 ScreenSize() const;
    /// The camera's rectangle on the screen, in pixels.
    Rect PixelRect() const override;
    /// Width over height of the camera's rectangle (1 for an empty one).
    float Aspect() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;

    /// The ray from the near plane through the screen point (its z is ignored): from the
    /// camera's position outwards when perspective, along the forward when orthographic.
    Ray ScreenPointToRay(Vector2 screen) const;
    Ray ViewportPointToRay(Vector2 viewport) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // Half the width and height of the view at `distance` in front of the camera.
    Vector2 HalfExtentsAt(float distance) const;

    static inline std::vector<Ref<Camera>> _enabled;
};

} // namespace Engine
