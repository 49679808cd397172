#pragma once

#include "engine/reflect/StoredName.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

/// A widget that calls its click listeners when a left press and release land on it while it is
/// interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    static constexpr StoredName<Button> STORED_NAME{"Engine.Button"};
    static void Describe(TypeBuilder<Button>& t);

    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
};

} // namespace Engine
