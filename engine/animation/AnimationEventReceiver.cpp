/*
 * Keeps a behaviour's list of function names and handlers, one entry per name, and calls the
 * matching handler when an event arrives.
 */
#include "engine/animation/AnimationEventReceiver.h"

#include <algorithm>

namespace Engine {

void AnimationEventReceiver::AnswerAnimationEvent(std::string functionName, Handler handler) {
    if (functionName.empty() || handler.IsEmpty()) {
        return;
    }
    // Replacing in place keeps names unique, which is why ReceiveAnimationEvent can stop at its
    // first match.
    for (auto& [name, existing] : _answers) {
        if (name == functionName) {
            existing = std::move(handler);
            return;
        }
    }
    _answers.emplace_back(std::move(functionName), std::move(handler));
}

void AnimationEventReceiver::StopAnsweringAnimationEvent(std::string_view functionName) {
    std::erase_if(_answers, [&](const auto& answer) { return answer.first == functionName; });
}

bool AnimationEventReceiver::AnswersAnimationEvent(std::string_view functionName) const {
    return std::any_of(_answers.begin(), _answers.end(),
                       [&](const auto& answer) { return answer.first == functionName; });
}

bool AnimationEventReceiver::ReceiveAnimationEvent(const AnimationEvent& event) {
    for (const auto& [name, handler] : _answers) {
        if (name == event.functionName) {
            // A copy: the handler may replace or drop its own registration.
            Handler call = handler;
            call(event);
            // Leaves the loop at once: the handler may have changed _answers, which can invalidate
            // the iterators and the name and handler references.
            return true;
        }
    }
    return false;
}

} // namespace Engine
