/*
 * Expands a stored bit mask into a list of event kinds, from which the info text is joined.
 */
#include "components/BaseComponents/CommonDefinition/InputEventsDefinition.h"

#include "engine/describe/TypeBuilder.h"

namespace Quelmar::Components {

namespace {
const char* EventName(InputEventType type) {
    switch (type) {
    case InputEventType::Down:
        return "Down";
    case InputEventType::Up:
        return "Up";
    case InputEventType::Hold:
        return "Hold";
    }
    return "";
}
} // namespace

const std::vector<InputEventType>& InputEventsDefinition::GetEvents() const {
    // An empty list also means "not built yet", so a mask of 0 goes through the loop on each call
    // and still yields an empty list.
    if (_listEvents.empty()) {
        for (InputEventType type :
             {InputEventType::Down, InputEventType::Up, InputEventType::Hold}) {
            // The enum value is the bit position: mask 5 (binary 101) contains 1 << 0 and 1 << 2,
            // which gives `Down` and `Hold`.
            if (_mask < 0 || (_mask & (1 << static_cast<int>(type))) != 0) {
                _listEvents.push_back(type);
            }
        }
    }
    return _listEvents;
}

std::pair<std::string, std::string> InputEventsDefinition::GetInfo() const {
    std::string text;
    for (InputEventType type : GetEvents()) {
        if (!text.empty()) {
            text += ", ";
        }
        text += EventName(type);
    }
    return {"Events", text};
}

void InputEventsDefinition::Describe(Engine::TypeBuilder<InputEventsDefinition>& t) {
    t.Implements<IWrapperData>();
    // Only the mask is described; the list is derived from it.
    t.Field("_mask", &InputEventsDefinition::_mask, Engine::MemberAccess::Private).Serialize();
}

} // namespace Quelmar::Components
