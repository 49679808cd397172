/*
 * Turns the stored mask into an ordered list of event types, and builds the display text from that
 * same list, so the two agree.
 */
#include "components/CommonPack/Physics/Abstract/PhysicsEventsDefinition.h"

#include "engine/describe/TypeBuilder.h"

namespace Quelmar::Components {

namespace {
using Type = QuelPhysics::PhysicsEventType;

const char* EventName(Type type) {
    switch (type) {
    case Type::Enter:
        return "Enter";
    case Type::Exit:
        return "Exit";
    case Type::Stay:
        return "Stay";
    }
    // Reached only by a value outside the three enumerators.
    return "";
}
} // namespace

const std::vector<QuelPhysics::PhysicsEventType>& PhysicsEventsDefinition::GetEvents() const {
    if (!_listEvents.empty()) {
        return _listEvents;
    }
    for (Type type : {Type::Enter, Type::Exit, Type::Stay}) {
        // The sign is tested first, so -1 takes all three types. A mask of 5 (binary 101) takes
        // `Enter` and `Stay`, and 0 leaves the list empty.
        if (_mask < 0 || (_mask & (1 << static_cast<int>(type))) != 0) {
            _listEvents.push_back(type);
        }
    }
    return _listEvents;
}

std::pair<std::string, std::string> PhysicsEventsDefinition::GetInfo() const {
    std::string text;
    for (Type type : GetEvents()) {
        if (!text.empty()) {
            text += ", ";
        }
        text += EventName(type);
    }
    return {"Events", text};
}

void PhysicsEventsDefinition::Describe(Engine::TypeBuilder<PhysicsEventsDefinition>& t) {
    t.Implements<IWrapperData>();
    // Only the mask is serialized, as the list can be rebuilt from it.
    t.Field("_mask", &PhysicsEventsDefinition::_mask, Engine::MemberAccess::Private).Serialize();
}

} // namespace Quelmar::Components
