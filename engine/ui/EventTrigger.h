#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/StoredName.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIEvent.h"

#include <vector>

namespace Engine {

/// The kinds of event an `EventTrigger` entry answers, numbered as stored content names them.
enum class EventTriggerType {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Drop = 6,
    Scroll = 7,
    UpdateSelected = 8,
    Select = 9,
    Deselect = 10,
    Move = 11,
    InitializePotentialDrag = 12,
    BeginDrag = 13,
    EndDrag = 14,
    Submit = 15,
    Cancel = 16,
};

/// Calls the callbacks of its entries for the pointer events its object receives: every entry of
/// the event's kind, in entry order. Kinds the event system does not send (drop, scroll,
/// selection, move, submit, cancel) are kept but never called.
class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    static constexpr StoredName<EventTrigger> STORED_NAME{"Engine.EventTrigger"};
    static void Describe(TypeBuilder<EventTrigger>& t);

    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        UIEvent<PointerEventData&> callback;
    };

    std::vector<Entry> triggers;

    void OnPointerEnter(PointerEventData& eventData) override {
        Execute(EventTriggerType::PointerEnter, eventData);
    }
    void OnPointerExit(PointerEventData& eventData) override {
        Execute(EventTriggerType::PointerExit, eventData);
    }
    void OnPointerDown(PointerEventData& eventData) override {
        Execute(EventTriggerType::PointerDown, eventData);
    }
    void OnPointerUp(PointerEventData& eventData) override {
        Execute(EventTriggerType::PointerUp, eventData);
    }
    void OnPointerClick(PointerEventData& eventData) override {
        Execute(EventTriggerType::PointerClick, eventData);
    }
    void OnBeginDrag(PointerEventData& eventData) override {
        Execute(EventTriggerType::BeginDrag, eventData);
    }
    void OnDrag(PointerEventData& eventData) override {
        Execute(EventTriggerType::Drag, eventData);
    }
    void OnEndDrag(PointerEventData& eventData) override {
        Execute(EventTriggerType::EndDrag, eventData);
    }

private:
    void Execute(EventTriggerType type, PointerEventData& eventData) {
        // By index: a callback may append entries; those answer from the next event on.
        const std::size_t count = triggers.size();
        for (std::size_t i = 0; i < count && i < triggers.size(); ++i) {
            if (triggers[i].eventID == type) {
                UIEvent<PointerEventData&> callback = triggers[i].callback;
                callback.Invoke(eventData);
            }
        }
    }
};

} // namespace Engine
