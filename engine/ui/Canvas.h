#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/StoredName.h"
#include "engine/ui/Screen.h"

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
        /// In front of the interface camera at `planeDistance`; it still covers the screen and
        /// sorts and hit-tests like an overlay.
        ScreenSpaceCamera,
    };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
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
    /// The screen area, in pixels and in canvas units.
    Vector2 PixelSize() const { return ScreenSize(); }
    Vector2 CanvasSize() const { return ScreenSize() / _scaleFactor; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline Vector2 _screenSize{1920.0f, 1080.0f};
    static inline std::vector<Canvas*> _active;
    float _scaleFactor = 1.0f;
};

} // namespace Engine
