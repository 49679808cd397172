#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/reflect/StoredName.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScreenProjection.h"

#include <vector>

namespace Engine {

/// The root of a widget tree drawn over the screen (screen-space overlay). Widgets are drawn in
/// hierarchy order below it, later ones on top; among canvases the higher `sortingOrder` is on
/// top. A canvas needs a `RectTransform` on its object (added when missing); a root canvas's
/// rectangle covers the screen. Nested canvases draw with their root's tree but sort by their own
/// order.
class Canvas : public Behaviour {
public:
    static constexpr StoredName<Canvas> STORED_NAME{"Engine.Canvas"};
    static void Describe(TypeBuilder<Canvas>& t);

    /// How the canvas is placed: over the screen, or on a plane in front of a camera.
    enum class RenderMode {
        ScreenSpaceOverlay,
        /// In front of `worldCamera` at `planeDistance`, filling that camera's rectangle; it
        /// sorts like an overlay. Without a live camera it is placed as an overlay.
        ScreenSpaceCamera,
    };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    /// The camera a screen-space-camera canvas is placed in front of (a `Camera`, through its
    /// ui-side base); not owned. Ignored by overlay canvases and by nested ones (their root's
    /// counts).
    Ref<ScreenProjection> worldCamera;
    /// World units from the camera to the canvas plane (screen-space camera only).
    float planeDistance = 100.0f;
    int sortingOrder = 0;

    /// The screen size in pixels that every root canvas covers: the current engine context's
    /// screen (the player's), or 1920 x 1080 until set outside any context. Setting it sets the
    /// context's screen (the window or a test sets it).
    static Vector2 ScreenSize();
    static void SetScreenSize(Vector2 pixels);

    /// The enabled canvases, in the order they were enabled.
    static const std::vector<Canvas*>& ActiveCanvases() { return _active; }

    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    /// Screen pixels per canvas unit (1 unless a `CanvasScaler` sets it). Values of zero or below
    /// are refused.
    float ScaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float factor);
    /// The camera this root canvas is placed through: `worldCamera` when the canvas renders in
    /// screen-space-camera mode and the camera is alive, else null (placed as an overlay).
    ScreenProjection* EventCamera() const;
    /// The screen rectangle this root canvas covers, in pixels: its camera's rectangle, else the
    /// whole screen. Widget rectangles (`RectTransform::ScreenRect`) are measured from this
    /// rectangle's lower left corner; `ScreenOrigin` turns them into screen pixels.
    Rect PixelRect() const;
    /// The lower left corner of `PixelRect`: (0, 0) unless a camera's rectangle starts elsewhere.
    Vector2 ScreenOrigin() const { return PixelRect().Position(); }
    /// The covered area, in pixels and in canvas units.
    Vector2 PixelSize() const { return PixelRect().Size(); }
    Vector2 CanvasSize() const { return PixelSize() / _scaleFactor; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline Vector2 _screenSize{1920.0f, 1080.0f};
    static inline std::vector<Canvas*> _active;
    float _scaleFactor = 1.0f;
};

} // namespace Engine
