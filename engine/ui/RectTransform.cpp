/*
 * Works out a widget's size and its place on the screen from its anchors, pivot and offsets.
 * Nothing is cached: each query walks up the parent rectangles until it meets a root canvas or an
 * object whose parent has no rectangle, so changed fields count from the next call.
 * `ScreenMapping` is the base of the conversions between local units and screen pixels, and
 * `ScreenRect` builds on them.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace Engine {

namespace {
Vector2 ScaleOf(const Transform& transform) {
    const Vector3& s = transform.LocalScale();
    return {s.x, s.y};
}
} // namespace

void RectTransform::StretchToParent() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    anchoredPosition = {};
    sizeDelta = {};
}

// Looks at the direct parent only, so a plain object in between ends the chain of rectangles.
RectTransform* RectTransform::ParentRect() const {
    Transform* parent = GetTransform().GetParent();
    return parent != nullptr ? parent->GetSceneObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::GetCanvas() const {
    return GetSceneObject().GetComponentInParent<Canvas>();
}

Vector2 RectTransform::ParentSize() const {
    if (const RectTransform* parent = ParentRect()) {
        return parent->Size();
    }
    return {};
}

// A root canvas takes its size from the canvas and ignores its anchors and `sizeDelta`. For
// others, a parent 800 wide with anchors 0 to 1 and a `sizeDelta.x` of -20 gives 780; with pivot
// 0.5 the rectangle starts at x = -390.
Rect RectTransform::GetRect() const {
    Vector2 size;
    if (const auto* canvas = GetComponent<Canvas>(); canvas != nullptr && canvas->IsRootCanvas()) {
        size = canvas->CanvasSize();
    } else {
        const Vector2 parent = ParentSize();
        size = {parent.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
                parent.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    }
    return Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

// The inverse of the size sum in `GetRect`; it holds for the parent's size at the time of the
// call, so stretched rectangles still follow later parent changes.
void RectTransform::SetSize(Vector2 size) {
    const Vector2 parent = ParentSize();
    sizeDelta = {size.x - parent.x * (anchorMax.x - anchorMin.x),
                 size.y - parent.y * (anchorMax.y - anchorMin.y)};
}

void RectTransform::ScreenMapping(Vector2& origin, Vector2& scale) const {
    const Vector2 ownScale = ScaleOf(GetTransform());
    if (const auto* canvas = GetComponent<Canvas>(); canvas != nullptr && canvas->IsRootCanvas()) {
        // A root canvas covers the screen: its pivot sits at the pivot of the screen area.
        const float factor = canvas->ScaleFactor();
        const Vector2 screen = canvas->PixelSize();
        origin = {screen.x * pivot.x, screen.y * pivot.y};
        scale = {factor * ownScale.x, factor * ownScale.y};
        return;
    }
    const RectTransform* parent = ParentRect();
    Vector2 parentOrigin;
    Vector2 parentScale{1.0f, 1.0f};
    Rect parentRect;
    if (parent != nullptr) {
        parent->ScreenMapping(parentOrigin, parentScale);
        parentRect = parent->GetRect();
    }
    // The anchors' reference point, measured from the parent's pivot. In a parent 800 wide with
    // pivot 0.5, both anchors at 1 give -400 + 800 = 400; an `anchoredPosition.x` of -50 puts the
    // pivot at 350, which the parent's scale then turns into pixels.
    const Vector2 anchorReference{
        parentRect.XMin() +
            parentRect.Width * (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x),
        parentRect.YMin() +
            parentRect.Height * (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y)};
    const Vector2 pivotInParent = anchorReference + anchoredPosition;
    origin = {parentOrigin.x + pivotInParent.x * parentScale.x,
              parentOrigin.y + pivotInParent.y * parentScale.y};
    scale = {parentScale.x * ownScale.x, parentScale.y * ownScale.y};
}

Vector2 RectTransform::LocalToScreen(Vector2 local) const {
    Vector2 origin;
    Vector2 scale;
    ScreenMapping(origin, scale);
    return {origin.x + local.x * scale.x, origin.y + local.y * scale.y};
}

Vector2 RectTransform::ScreenToLocal(Vector2 screen) const {
    Vector2 origin;
    Vector2 scale;
    ScreenMapping(origin, scale);
    // An axis scaled to 0 has no inverse; it yields 0 instead of dividing by zero.
    return {scale.x != 0.0f ? (screen.x - origin.x) / scale.x : 0.0f,
            scale.y != 0.0f ? (screen.y - origin.y) / scale.y : 0.0f};
}

// A negative scale swaps the corners on the screen, so they are sorted again before the rectangle
// is made.
Rect RectTransform::ScreenRect() const {
    const Rect local = GetRect();
    const Vector2 a = LocalToScreen({local.XMin(), local.YMin()});
    const Vector2 b = LocalToScreen({local.XMax(), local.YMax()});
    return Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                            std::max(a.y, b.y));
}

} // namespace Engine
