/*
 * Keeps a list of enabled cameras and converts points between world, viewport and screen space.
 * OnEnable and OnDisable maintain the shared `_enabled` list, which AllCameras filters and Main
 * searches by tag. The conversions build on each other: PixelRect gives Aspect, Aspect gives
 * HalfExtentsAt, and that scales the world and viewport conversions. The world and screen
 * conversions only chain two steps through viewport space, so a change to one step reaches them
 * and the rays as well.
 */
#include "engine/render/Camera.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Camera::Describe(TypeBuilder<Camera>& t) {
    t.Field("orthographic", &Camera::orthographic);
    t.Field("orthographicSize", &Camera::orthographicSize);
    t.Field("fieldOfView", &Camera::fieldOfView);
    t.Field("nearClipPlane", &Camera::nearClipPlane);
    t.Field("farClipPlane", &Camera::farClipPlane);
    t.Field("depth", &Camera::depth);
    t.Field("backgroundColor", &Camera::backgroundColor);
    t.Field("cullingMask", &Camera::cullingMask);
    t.Field("rect", &Camera::rect);
    t.Field("targetTexture", &Camera::targetTexture);
}

Camera* Camera::Main() {
    for (Camera* camera : AllCameras()) {
        if (camera->GetSceneObject().CompareTag(MAIN_CAMERA_TAG)) {
            return camera;
        }
    }
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> cameras;
    for (const Ref<Camera>& camera : _enabled) {
        // An entry can outlive its camera, so Get() is tested for null before the camera is used.
        if (Camera* live = camera.Get(); live != nullptr && live->IsActiveAndEnabled()) {
            cameras.push_back(live);
        }
    }
    return cameras;
}

void Camera::OnEnable() {
    // Appending gives the enabling order that Main relies on: a camera disabled and enabled again
    // moves to the end.
    _enabled.emplace_back(this);
}

void Camera::OnDisable() {
    // Dead entries (cameras destroyed without a disable) go too.
    std::erase_if(_enabled, [this](const Ref<Camera>& camera) {
        return camera.Get() == nullptr || camera.Address() == this;
    });
}

Vector2 Camera::ScreenSize() const {
    if (const Texture2D* texture = targetTexture.Get()) {
        return {static_cast<float>(texture->GetWidth()), static_cast<float>(texture->GetHeight())};
    }
    return Canvas::ScreenSize();
}

Rect Camera::PixelRect() const {
    const Vector2 screen = ScreenSize();
    // `rect` clipped to the screen.
    const float xMin = std::clamp(rect.X, 0.0f, 1.0f);
    const float yMin = std::clamp(rect.Y, 0.0f, 1.0f);
    const float xMax = std::clamp(rect.X + rect.Width, 0.0f, 1.0f);
    const float yMax = std::clamp(rect.Y + rect.Height, 0.0f, 1.0f);
    // Both edges are clamped before the size is taken, so an overhanging part is cut off, not
    // shifted. With `rect` {0.5, 0, 1, 1} on an 800 x 600 screen, xMax drops from 1.5 to 1 and the
    // result is {400, 0, 400, 600}.
    return Rect{xMin * screen.x, yMin * screen.y, std::max(0.0f, xMax - xMin) * screen.x,
                std::max(0.0f, yMax - yMin) * screen.y};
}

float Camera::Aspect() const {
    const Rect pixels = PixelRect();
    return pixels.Width > 0.0f && pixels.Height > 0.0f ? pixels.Width / pixels.Height : 1.0f;
}

Vector2 Camera::HalfExtentsAt(float distance) const {
    // Perspective grows with distance: 60 degrees at distance 10 gives tan(30°) * 10, about 5.77.
    // Orthographic ignores distance. A negative distance gives negative extents in perspective.
    const float halfHeight =
        orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * distance;
    return {halfHeight * Aspect(), halfHeight};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform& transform = GetSceneObject().GetTransform();
    const Vector3 local =
        Quaternion::Inverse(transform.Rotation()) * (world - transform.Position());
    // For a point behind a perspective camera the extents are negative, so x and y come out
    // mirrored about the centre; the negative z of the result is what tells such points apart.
    const Vector2 half = HalfExtentsAt(local.z);
    // A point in the camera's plane has no place in a perspective view: it maps to the centre.
    const float x = half.x != 0.0f ? local.x / (2.0f * half.x) : 0.0f;
    const float y = half.y != 0.0f ? local.y / (2.0f * half.y) : 0.0f;
    return {0.5f + x, 0.5f + y, local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const Transform& transform = GetSceneObject().GetTransform();
    // Exact reverse of WorldToViewportPoint, with viewport.z as the distance. At z = 0 in
    // perspective the extents are zero, so every viewport point lands on the camera's position.
    const Vector2 half = HalfExtentsAt(viewport.z);
    const Vector3 local{(viewport.x - 0.5f) * 2.0f * half.x, (viewport.y - 0.5f) * 2.0f * half.y,
                        viewport.z};
    return transform.Position() + transform.Rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Rect pixels = PixelRect();
    return {pixels.Width != 0.0f ? (screen.x - pixels.X) / pixels.Width : 0.0f,
            pixels.Height != 0.0f ? (screen.y - pixels.Y) / pixels.Height : 0.0f, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const Rect pixels = PixelRect();
    return {pixels.X + viewport.x * pixels.Width, pixels.Y + viewport.y * pixels.Height,
            viewport.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector2 viewport) const {
    const Transform& transform = GetSceneObject().GetTransform();
    const Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    if (orthographic) {
        return Ray{onNear, transform.Forward()};
    }
    // The direction needs a nonzero near plane distance, since at 0 onNear would coincide with the
    // position and leave no direction to normalise.
    return Ray{onNear, (onNear - transform.Position()).Normalized()};
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    const Vector3 viewport = ScreenToViewportPoint({screen.x, screen.y, 0.0f});
    return ViewportPointToRay({viewport.x, viewport.y});
}

} // namespace Engine
