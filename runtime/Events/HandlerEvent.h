#pragma once

#include "runtime/Events/GlobalEvent.h"

namespace Quelmar {

/// The marker of a bus handler method, given in the class's `Describe`:
///
///     t.Method("OnPing", &Screen::OnPing,
///     MemberAccess::Private).Attribute(GlobalEvent::HandlerEvent::NAME);
///
/// A marked method is a handler when it takes exactly one parameter of a message class (`const M&`
/// for a message `M`); the bus ignores other marked methods silently. An override described
/// without markers keeps the marker of the method it overrides.
class GlobalEvent::HandlerEvent {
public:
    static constexpr const char* NAME = "HandlerEvent";
};

} // namespace Quelmar
