/*
 * Keeps the list of enabled canvases and answers where a canvas sits: its root, its camera and the
 * pixels it covers. Screen size is read from and written to the installed context's screen, with a
 * static fallback when there is none. PixelRect builds on EventCamera and ScreenSize, and
 * hit-testing and scaling build on PixelRect.
 */
#include "engine/ui/Canvas.h"

#include "engine/context/ContextSlots.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Vector2 Canvas::ScreenSize() {
    if (const Screen* screen = ContextSlots::installed.screen) {
        return {static_cast<float>(screen->width), static_cast<float>(screen->height)};
    }
    return _screenSize;
}

void Canvas::SetScreenSize(Vector2 pixels) {
    if (Screen* screen = ContextSlots::installed.screen) {
        // Clamped so that no float, however wild, converts out of range.
        auto pixelsOf = [](float v) {
            // Fractions are cut off, so 1919.7 becomes 1919. NaN and infinities become 0 rather
            // than the upper limit.
            return std::isfinite(v) ? static_cast<int>(std::clamp(v, 0.0f, 65536.0f)) : 0;
        };
        screen->width = pixelsOf(pixels.x);
        screen->height = pixelsOf(pixels.y);
        return;
    }
    _screenSize = pixels;
}

bool Canvas::IsRootCanvas() const {
    const Transform* parent = GetTransform().GetParent();
    // The search begins at the parent so that this canvas does not find itself.
    return parent == nullptr || parent->GetSceneObject().GetComponentInParent<Canvas>() == nullptr;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    for (Transform* t = GetTransform().GetParent(); t != nullptr; t = t->GetParent()) {
        if (auto* canvas = t->GetSceneObject().GetComponent<Canvas>()) {
            // The walk goes on to the top, so the outermost canvas wins; with none above, the
            // canvas is its own root.
            root = canvas;
        }
    }
    return root;
}

ScreenProjection* Canvas::EventCamera() const {
    return renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.Get() : nullptr;
}

Rect Canvas::PixelRect() const {
    if (const ScreenProjection* camera = EventCamera()) {
        return camera->PixelRect();
    }
    const Vector2 screen = ScreenSize();
    return Rect{0.0f, 0.0f, screen.x, screen.y};
}

void Canvas::SetScaleFactor(float factor) {
    // NaN fails this test too, so the previous factor stays.
    if (factor > 0.0f) {
        _scaleFactor = factor;
    }
}

void Canvas::Awake() {
    if (GetComponent<RectTransform>() == nullptr) {
        GetSceneObject().AddComponent<RectTransform>();
    }
}

void Canvas::OnEnable() {
    // The list holds plain pointers without owning them, and its order breaks ties between
    // canvases of equal sortingOrder in hit-testing.
    _active.push_back(this);
}

void Canvas::OnDisable() {
    std::erase(_active, this);
}

} // namespace Engine
