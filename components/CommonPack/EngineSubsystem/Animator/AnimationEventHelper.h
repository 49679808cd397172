#pragma once

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/core/Behaviour.h"
#include "engine/reflect/Delegate.h"

#include <string>
#include <vector>

namespace Quelmar::Components {

/// The behaviour on an animated scene object that hands the object's animation events named
/// "AnimationEventHandler" to the logic components that registered with it. One per object,
/// shared by every component that listens there; it lives as long as its object.
class AnimationEventHelper : public Engine::Behaviour, public Engine::AnimationEventReceiver {
public:
    using Handler = Engine::Delegate<void(const std::string&)>;

    /// The function name that the helper answers.
    static constexpr const char* FUNCTION_NAME_STR = "AnimationEventHandler";

    AnimationEventHelper();

    /// Appends `handler` unless an equal one (same receiver, same method) is registered.
    void RegisterEventHandler(const Handler& handler);
    /// Removes the equal handler, if any.
    void UnregisterEventHandler(const Handler& handler);

    /// Calls every registered handler, in registration order, with `stringParameter`. Handlers
    /// registered meanwhile are first called by the next event; handlers removed meanwhile are
    /// not called; handlers whose receiver was destroyed are skipped.
    void AnimationEventHandler(const std::string& stringParameter);

    /// The registered handlers, in order.
    const std::vector<Handler>& Handlers() const { return _handlers; }

private:
    void OnAnimationEvent(const Engine::AnimationEvent& event);

    std::vector<Handler> _handlers;
};

} // namespace Quelmar::Components
