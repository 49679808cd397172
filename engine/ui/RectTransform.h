#pragma once

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/StoredName.h"

namespace Engine {

class Canvas;

/// The layout rectangle of a widget, placed within its parent's rectangle by anchors, an offset
/// from the anchors and a size difference, as in the engine's UI. It sits next to the object's
/// `Transform`, whose local scale it applies about the pivot; rotation is not applied (hit tests
/// are axis-aligned). The rectangle of a `Canvas` object covers the canvas's screen area.
///
/// Units are canvas units: screen pixels divided by the canvas's scale factor.
class RectTransform final : public Component {
public:
    static constexpr StoredName<RectTransform> STORED_NAME{"Engine.RectTransform"};
    static void Describe(TypeBuilder<RectTransform>& t);

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    /// The pivot's offset from the anchors' reference point, in the parent's units.
    Vector2 anchoredPosition;
    /// Size minus the anchors' span of the parent's size.
    Vector2 sizeDelta{100.0f, 100.0f};
    /// The point the rectangle is placed and scaled about, as fractions of its size.
    Vector2 pivot{0.5f, 0.5f};

    /// Stretches over the whole parent (anchors 0..1, no offsets).
    void StretchToParent();

    /// The rectangle in the object's own units, relative to its pivot.
    Rect GetRect() const;
    /// The size, in the object's own units.
    Vector2 Size() const { return GetRect().Size(); }
    /// Sets `sizeDelta` so that the size is `size` with the current anchors.
    void SetSize(Vector2 size);

    /// The rectangle in screen pixels (origin at the bottom left).
    Rect ScreenRect() const;
    /// Whether a screen point (pixels, origin at the bottom left) lies in the rectangle.
    bool ContainsScreenPoint(Vector2 screen) const { return ScreenRect().Contains(screen); }
    /// A point in the object's own units (relative to its pivot) in screen pixels.
    Vector2 LocalToScreen(Vector2 local) const;
    /// A screen point in the object's own units, relative to its pivot.
    Vector2 ScreenToLocal(Vector2 screen) const;

    /// The rectangle transform of the parent object, or null.
    RectTransform* ParentRect() const;
    /// The nearest canvas on this object or above.
    Canvas* GetCanvas() const;

private:
    // Screen position of the own pivot and the screen pixels per own unit, per axis.
    void ScreenMapping(Vector2& origin, Vector2& scale) const;
    Vector2 ParentSize() const;
};

} // namespace Engine
