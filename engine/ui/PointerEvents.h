#pragma once

#include "engine/input/PointerButton.h"
#include "engine/math/Vector2.h"

namespace Engine {

class SceneObject;

/// One pointer gesture as the event system reports it to handlers. Handlers may set `used` to
/// tell later handlers of the same event that it was taken.
struct PointerEventData {
    /// The touch's finger id, or -1 for the mouse's left button (-2 right, -3 middle).
    int pointerId = -1;
    PointerButton button = PointerButton::Left;
    /// Screen position in pixels, origin at the bottom left.
    Vector2 position;
    /// Movement since the previous event of this pointer, in pixels.
    Vector2 delta;
    /// Where the press began.
    Vector2 pressPosition;
    /// The object that received the press (null before a press).
    SceneObject* pointerPress = nullptr;
    /// The object being dragged (null outside a drag).
    SceneObject* pointerDrag = nullptr;
    /// Consecutive clicks at the same place (1 for a single click).
    int clickCount = 0;
    bool used = false;
};

// The event system calls these on the behaviours of the object a pointer hits; a behaviour
// takes an event by deriving from its interface. Handlers run on the main thread, inside the
// event system's pass; they may destroy objects (destruction is deferred) but must not
// destroy the event system.

class IPointerDownHandler {
public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;

protected:
    ~IPointerDownHandler() = default;
};

class IPointerUpHandler {
public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;

protected:
    ~IPointerUpHandler() = default;
};

class IPointerClickHandler {
public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;

protected:
    ~IPointerClickHandler() = default;
};

class IPointerEnterHandler {
public:
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;

protected:
    ~IPointerEnterHandler() = default;
};

class IPointerExitHandler {
public:
    virtual void OnPointerExit(PointerEventData& eventData) = 0;

protected:
    ~IPointerExitHandler() = default;
};

class IBeginDragHandler {
public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;

protected:
    ~IBeginDragHandler() = default;
};

class IDragHandler {
public:
    virtual void OnDrag(PointerEventData& eventData) = 0;

protected:
    ~IDragHandler() = default;
};

class IEndDragHandler {
public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;

protected:
    ~IEndDragHandler() = default;
};

} // namespace Engine
