/*
 * Fans one animation event out to a list of handlers: the constructor hooks the event function,
 * and each event is reduced to its string parameter before it is passed on.
 */
#include "components/CommonPack/EngineSubsystem/Animator/AnimationEventHelper.h"

#include <algorithm>

namespace Quelmar::Components {

AnimationEventHelper::AnimationEventHelper() {
    // Answer from the start: an object that is not awake yet can still be animated later.
    AnswerAnimationEvent(FUNCTION_NAME_STR, {this, &AnimationEventHelper::OnAnimationEvent});
}

void AnimationEventHelper::RegisterEventHandler(const Handler& handler) {
    if (std::find(_handlers.begin(), _handlers.end(), handler) == _handlers.end()) {
        _handlers.push_back(handler);
    }
}

void AnimationEventHelper::UnregisterEventHandler(const Handler& handler) {
    auto found = std::find(_handlers.begin(), _handlers.end(), handler);
    if (found != _handlers.end()) {
        _handlers.erase(found);
    }
}

void AnimationEventHelper::AnimationEventHandler(const std::string& stringParameter) {
    // Iterates a copy, because a handler may register or unregister during its call and so
    // invalidate iterators into _handlers.
    const std::vector<Handler> due = _handlers;
    for (const Handler& handler : due) {
        // If A removes B while running, B is still in the copy but fails this lookup.
        if (std::find(_handlers.begin(), _handlers.end(), handler) != _handlers.end()) {
            handler(stringParameter);
        }
    }
}

void AnimationEventHelper::OnAnimationEvent(const Engine::AnimationEvent& event) {
    AnimationEventHandler(event.stringParameter);
}

} // namespace Quelmar::Components
