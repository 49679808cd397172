#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/StoredName.h"

namespace Engine {

class Canvas;
class RectTransform;

/// Base of every drawn widget (image, raw image, text). A graphic is hit by the pointer where its
/// rectangle lies, when `raycastTarget` is set, it is active and enabled below an enabled canvas,
/// and no canvas group above it turns off `blocksRaycasts`. It needs a `RectTransform` on its
/// object (added when missing).
class Graphic : public Behaviour {
public:
    static constexpr StoredName<Graphic> STORED_NAME{"Engine.Graphic"};
    static void Describe(TypeBuilder<Graphic>& t);

    Color color = Color::White;
    bool raycastTarget = true;

    const Color& GetColor() const { return color; }
    void SetColor(const Color& value) { color = value; }

    RectTransform& GetRectTransform() const;
    Canvas* GetCanvas() const;

    /// Whether the screen point falls on this graphic (rectangle only; see above for the rest).
    virtual bool Raycast(Vector2 screenPoint) const;

    void Awake() override;
};

} // namespace Engine
