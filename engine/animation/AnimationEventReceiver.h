#pragma once

#include "engine/animation/AnimationEvent.h"
#include "engine/reflect/Delegate.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

/// Mixed into a behaviour that answers animation events: it registers the function names it
/// answers, and the animator of its scene object delivers each event to every behaviour of that
/// object that answers the event's function name. The registrations belong to the behaviour and
/// go with it; a behaviour that is destroyed is not called again.
///
///     class Footsteps : public Behaviour, public AnimationEventReceiver {
///         void Awake() override { AnswerAnimationEvent("Step", {this, &Footsteps::OnStep}); }
///         void OnStep(const AnimationEvent& event);
///     };
class AnimationEventReceiver {
public:
    using Handler = Delegate<void(const AnimationEvent&)>;

    /// Answers events named `functionName` with `handler`, replacing an earlier handler of that
    /// name. An empty name or handler is ignored. May be called while an event is delivered: the
    /// change applies from the next event.
    void AnswerAnimationEvent(std::string functionName, Handler handler);
    /// Stops answering `functionName`; nothing happens when it was not answered.
    void StopAnsweringAnimationEvent(std::string_view functionName);
    bool AnswersAnimationEvent(std::string_view functionName) const;

    /// Calls the handler of the event's function name; false when there is none.
    bool ReceiveAnimationEvent(const AnimationEvent& event);

protected:
    AnimationEventReceiver() = default;
    virtual ~AnimationEventReceiver() = default;

private:
    std::vector<std::pair<std::string, Handler>> _answers;
};

} // namespace Engine
