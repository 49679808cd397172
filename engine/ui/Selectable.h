#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/StoredName.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

class Graphic;

/// Base of the widgets a player operates (button, toggle, slider, dropdown). It tracks whether a
/// pointer is over it and pressing it. `interactable` off, or a canvas group above it that is not
/// interactable, makes the widget ignore pointers; its graphic still blocks what lies below.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    static constexpr StoredName<Selectable> STORED_NAME{"Engine.Selectable"};
    static void Describe(TypeBuilder<Selectable>& t);

    bool interactable = true;

    bool IsInteractable() const;
    void SetInteractable(bool value) { interactable = value; }
    /// The graphic that shows the widget (found on its object when not set).
    Graphic* GetTargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic) { _targetGraphic = graphic; }

    bool IsPressed() const { return _pressed; }
    bool IsPointerInside() const { return _inside; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnDisable() override;

private:
    Graphic* _targetGraphic = nullptr;
    bool _pressed = false;
    bool _inside = false;
};

} // namespace Engine
