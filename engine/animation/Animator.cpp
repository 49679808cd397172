/*
 * Runs one playing instance of a shared controller: an advance turns frame time into clip time,
 * fires the clip events that were passed, then takes at most one transition. Advance hands the
 * time to AdvanceClip, which cuts it into windows for FireWindow, and then calls TakeTransition,
 * which asks ConditionsHold and ExitTimeReached. Jumps go through EnterState, which resets the
 * clip position and bumps _entries, so that an advance in progress notices a jump made by an event
 * receiver. Parameter values sit in _values at the index the controller gives each parameter.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/log/Debug.h"

#include <cmath>
#include <exception>

namespace Engine {

namespace {

using ParamType = AnimatorControllerParameterType;

// A very short looping clip in a long advance fires its events this many passes at most; the
// rest of the time is skipped without events.
constexpr int kMaxPassesPerAdvance = 64;

// Keeps state time from running backwards: delta times, speeds and the start time given to Play
// pass through here.
float NonNegative(float value) {
    return value > 0.0f ? value : 0.0f; // NaN fails the test too
}

} // namespace

// Recording the controller in _valuesOf tells OnEnable that the values are already made, so
// parameters set by code before enabling are kept.
void Animator::SetController(AnimatorController* controller) {
    _controller = controller;
    _valuesOf = controller;
    _values.clear();
    _state = -1;
    if (controller == nullptr) {
        return;
    }
    // One slot per parameter, in the controller's order, because lookups use the same index for
    // both lists. A parameter added to the controller later has no slot until the values are
    // rebuilt, and lookups here treat it as missing.
    for (const AnimatorControllerParameter& parameter : controller->Parameters()) {
        _values.push_back({parameter.defaultFloat, parameter.defaultInt, parameter.defaultBool});
    }
    // A controller without states gives -1 here; CurrentClip is then null and Advance returns
    // early.
    EnterState(controller->DefaultState(), 0.0f);
}

void Animator::SetSpeed(float speed) {
    _speed = NonNegative(speed);
}

// Shared lookup behind the getters and setters; `action` only names the caller in the warning. The
// type must match exactly, which is why ResetTrigger deals with bool parameters before it comes
// here.
int Animator::Parameter(std::string_view name, int type, const char* action) const {
    const AnimatorController* controller = _controller.Get();
    const int index = controller != nullptr ? controller->FindParameter(name) : -1;
    // The size test matters when the controller has gained parameters since _values was filled.
    if (index >= 0 && static_cast<int>(controller->Parameters()[index].type) == type &&
        index < static_cast<int>(_values.size())) {
        return index;
    }
    Debug::LogWarning("[Animator]: " + std::string(action) + " [" + std::string(name) + "] on [" +
                      GetSceneObject().GetName() + "]: no parameter of that name and type");
    return -1;
}

bool Animator::GetBool(std::string_view name) const {
    const int i = Parameter(name, static_cast<int>(ParamType::Bool), "GetBool");
    // The index is tested first, since -1 must not reach the vector.
    return i >= 0 && _values[i].b;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (const int i = Parameter(name, static_cast<int>(ParamType::Bool), "SetBool"); i >= 0) {
        _values[i].b = value;
    }
}

int Animator::GetInteger(std::string_view name) const {
    const int i = Parameter(name, static_cast<int>(ParamType::Int), "GetInteger");
    return i >= 0 ? _values[i].i : 0;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (const int i = Parameter(name, static_cast<int>(ParamType::Int), "SetInteger"); i >= 0) {
        _values[i].i = value;
    }
}

float Animator::GetFloat(std::string_view name) const {
    const int i = Parameter(name, static_cast<int>(ParamType::Float), "GetFloat");
    return i >= 0 ? _values[i].f : 0.0f;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (const int i = Parameter(name, static_cast<int>(ParamType::Float), "SetFloat"); i >= 0) {
        _values[i].f = value;
    }
}

void Animator::SetTrigger(std::string_view name) {
    if (const int i = Parameter(name, static_cast<int>(ParamType::Trigger), "SetTrigger"); i >= 0) {
        // Triggers share the bool slot; TakeTransition clears it when a transition with a
        // condition on this trigger is chosen.
        _values[i].b = true;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    // Content resets bool parameters through the trigger call too; that is no mistake to report.
    const AnimatorController* controller = _controller.Get();
    const int index = controller != nullptr ? controller->FindParameter(name) : -1;
    if (index >= 0 && index < static_cast<int>(_values.size()) &&
        controller->Parameters()[index].type == ParamType::Bool) {
        _values[index].b = false;
        return;
    }
    // Everything that is not a bool, unknown names included, goes through Parameter and so gets
    // its warning.
    if (const int i = Parameter(name, static_cast<int>(ParamType::Trigger), "ResetTrigger");
        i >= 0) {
        _values[i].b = false;
    }
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const int i = Parameter(name, static_cast<int>(ParamType::Trigger), "IsTriggerSet");
    return i >= 0 && _values[i].b;
}

// Playing the state that is already current restarts it. Called from an event receiver, this also
// ends the advance that is delivering the event, through the entry count.
void Animator::Play(std::string_view stateName, float normalizedTime) {
    const AnimatorController* controller = _controller.Get();
    const int state = controller != nullptr ? controller->FindState(stateName) : -1;
    if (state < 0) {
        Debug::LogWarning("[Animator]: Play on [" + GetSceneObject().GetName() +
                          "]: no state named [" + std::string(stateName) + "]");
        return;
    }
    EnterState(state, NonNegative(normalizedTime));
}

AnimationClip* Animator::CurrentClip() const {
    const AnimatorController* controller = _controller.Get();
    return controller != nullptr ? controller->StateClip(_state) : nullptr;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
    AnimatorStateInfo info;
    const AnimatorController* controller = _controller.Get();
    if (controller == nullptr || _state < 0 ||
        _state >= static_cast<int>(controller->States().size())) {
        return info;
    }
    const AnimatorState& state = controller->States()[_state];
    info.name = state.name;
    info.tag = state.tag;
    info.speed = state.speed;
    info.normalizedTime = static_cast<float>(NormalizedTime());
    if (const AnimationClip* clip = CurrentClip()) {
        info.loop = clip->IsLooping();
        info.length = state.speed > 0.0f ? clip->GetLength() / state.speed : clip->GetLength();
    }
    return info;
}

// Resets everything that belongs to one stay in a state. Without a clip, or with one of no length,
// the position stays at 0 whatever `normalizedTime` asks for.
void Animator::EnterState(int state, float normalizedTime) {
    _state = state;
    // Counted even when the same state is entered again, because comparing _state alone would miss
    // a restart.
    ++_entries;
    _includeStart = true;
    _advanced = false;
    _passes = 0.0;
    _passTime = 0.0;
    const AnimationClip* clip = CurrentClip();
    if (clip == nullptr || clip->GetLength() <= 0.0f) {
        return;
    }
    const double length = clip->GetLength();
    // A looping clip splits the start into whole passes and a rest: 2.25 on a 2 second clip gives
    // _passes 2 and _passTime 0.5. Without looping the same start gives _passTime 4.5, past the
    // end, so no events fire.
    if (clip->IsLooping()) {
        _passes = std::floor(static_cast<double>(normalizedTime));
        _passTime = (normalizedTime - _passes) * length;
    } else {
        _passTime = normalizedTime * length;
    }
}

// Position in clip lengths, whole passes included. A state with nothing to play jumps from 0 to 1
// with its first advance, so an exit time of 1 is reached then.
double Animator::NormalizedTime() const {
    const AnimationClip* clip = CurrentClip();
    if (clip == nullptr || clip->GetLength() <= 0.0f) {
        return _advanced ? 1.0 : 0.0;
    }
    return _passes + _passTime / clip->GetLength();
}

void Animator::Advance(float deltaTime) {
    const AnimatorController* controller = _controller.Get();
    if (controller == nullptr || _state < 0 ||
        _state >= static_cast<int>(controller->States().size())) {
        return;
    }
    // The speeds multiply: 0.5 seconds at animator speed 2 and state speed 0.5 moves the clip by
    // 0.5 seconds.
    const double seconds = static_cast<double>(NonNegative(deltaTime)) * _speed *
                           NonNegative(controller->States()[_state].speed);
    // Taken before the clip moves, because exit times are judged by what lies between the two
    // positions.
    const double before = NormalizedTime();
    // On false the animator may already be destroyed, or be in another state, so no member may be
    // touched after this.
    if (!AdvanceClip(CurrentClip(), seconds)) {
        return;
    }
    _advanced = true;
    TakeTransition(before, NormalizedTime());
}

// Moves the position and fires events window by window. The length is read once up front and used
// for the whole advance.
bool Animator::AdvanceClip(const AnimationClip* clip, double seconds) {
    if (clip == nullptr) {
        return true;
    }
    const double length = clip->GetLength();
    if (length <= 0.0 || !clip->IsLooping()) {
        const double to = _passTime + seconds;
        // Cleared before the events fire: a receiver that calls Play sets the flag for the new
        // state, and clearing it afterwards would lose that state's events at its start.
        const bool include = _includeStart;
        _includeStart = false;
        const double end = std::min(to, length);
        // The window stops at the clip's end while the time runs on. With length 2, position 1.5
        // and 1 second, events after 1.5 up to 2 fire and the position becomes 2.5. The next
        // advance starts beyond the end and skips the window, while NormalizedTime keeps growing
        // past 1 for exit times above 1.
        if (_passTime <= end && !FireWindow(*clip, _passTime, end, include)) {
            return false;
        }
        _passTime = length > 0.0 ? to : 0.0;
        return true;
    }
    bool include = _includeStart;
    double remaining = seconds;
    // One round per pass touched. With length 1, position 0.75 and 1.5 seconds, the windows are
    // 0.75 to 1, 0 to 1 and 0 to 0.25, and _passes grows by 2.
    for (int pass = 0;; ++pass) {
        if (pass == kMaxPassesPerAdvance) {
            // The rest is added without events. From position 0 with length 1 and 100.5 seconds,
            // 64 passes fire, 36.5 seconds remain, and the state ends at _passes 100 and _passTime
            // 0.5.
            const double skipped = std::floor(remaining / length);
            _passes += skipped;
            _passTime = std::min(remaining - skipped * length, length);
            include = false;
            break;
        }
        const double to = _passTime + remaining;
        if (to < length) {
            if (!FireWindow(*clip, _passTime, to, include)) {
                return false;
            }
            _passTime = to;
            include = false;
            break;
        }
        // An event exactly at the clip's end belongs to the pass that is ending.
        if (!FireWindow(*clip, _passTime, length, include)) {
            return false;
        }
        remaining = to - length;
        _passTime = 0.0;
        _passes += 1.0;
        include = true; // the next pass's events at 0 are due
        // Landing exactly on the end leaves no time for the next pass; its events at 0 stay due
        // through _includeStart and fire in the next advance.
        if (remaining <= 0.0) {
            break;
        }
    }
    _includeStart = include;
    return true;
}

// Delivers the events after `from` up to and including `to`; leaving out `from` keeps two
// adjoining windows from firing the same event twice. Returns false as soon as the animator dies
// or enters a state, and the remaining events are dropped.
bool Animator::FireWindow(const AnimationClip& clip, double from, double to, bool includeFrom) {
    // Copied first: a receiver may add events to this clip, or destroy it.
    std::vector<AnimationEvent> due;
    for (const AnimationEvent& event : clip.Events()) {
        const double t = event.time;
        if (t > to) {
            // Stopping here relies on the clip's events being in time order.
            break;
        }
        if (t > from || (includeFrom && t == from)) {
            due.push_back(event);
        }
    }
    if (due.empty()) {
        return true;
    }
    // Receivers are outside code, so the liveness handle, the entry count and the clip name are
    // taken before the first call.
    const Ref<Animator> self(this);
    const unsigned entries = _entries;
    const std::string clipName = clip.GetName();
    for (const AnimationEvent& event : due) {
        // Receivers are looked up per event: one may add or remove another.
        std::vector<std::pair<Ref<Component>, AnimationEventReceiver*>> receivers;
        for (const auto& component : GetSceneObject().Components()) {
            if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(component.get());
                receiver != nullptr && !component->IsDestroyed()) {
                receivers.emplace_back(component.get(), receiver);
            }
        }
        bool received = false;
        for (const auto& [component, receiver] : receivers) {
            // An earlier receiver of the same event may have destroyed this one.
            if (!component.IsAlive()) {
                continue;
            }
            try {
                // The call stands left of `||` so that it is made even when another receiver has
                // already taken the event.
                received = receiver->ReceiveAnimationEvent(event) || received;
            } catch (const std::exception& error) {
                // A receiver that threw still counts as one that was found, so the
                // missing-receiver warning does not follow the exception.
                received = true;
                Debug::LogException(error);
            }
            // Checked after each call, before any member is used again; `self` comes first because
            // _entries cannot be read from a dead animator.
            if (!self.IsAlive() || _entries != entries) {
                return false;
            }
        }
        if (!received) {
            Debug::LogWarning("[Animator]: animation event [" + event.functionName + "] of clip [" +
                              clipName + "] has no receiver on [" + GetSceneObject().GetName() +
                              "]");
        }
    }
    return true;
}

// All conditions must hold, so an empty list holds at once. A parameter without a value slot fails
// the condition.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    const AnimatorController& controller = *_controller.Get();
    for (const AnimatorCondition& condition : transition.conditions) {
        const int i = controller.FindParameter(condition.parameter);
        if (i < 0 || i >= static_cast<int>(_values.size())) {
            return false;
        }
        const ParameterValue& value = _values[i];
        const bool isFloat = controller.Parameters()[i].type == ParamType::Float;
        // Greater and Less compare as float for both number types; an int is converted first.
        const float number = isFloat ? value.f : static_cast<float>(value.i);
        bool holds = false;
        switch (condition.mode) {
        case AnimatorConditionMode::If:
            holds = value.b;
            break;
        case AnimatorConditionMode::IfNot:
            holds = !value.b;
            break;
        case AnimatorConditionMode::Greater:
            holds = number > condition.threshold;
            break;
        case AnimatorConditionMode::Less:
            holds = number < condition.threshold;
            break;
        case AnimatorConditionMode::Equals:
            // Thresholds are floats, so whole-number comparisons round them to the nearest
            // integer: 1.9 compares as 2.
            holds = value.i == static_cast<int>(std::lround(condition.threshold));
            break;
        case AnimatorConditionMode::NotEqual:
            holds = value.i != static_cast<int>(std::lround(condition.threshold));
            break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

// Only the exit time is judged here. A transition with neither exit time nor conditions is
// therefore open at the end of the state's first advance.
bool Animator::ExitTimeReached(const AnimatorTransition& transition, double before,
                               double after) const {
    if (!transition.hasExitTime) {
        return true;
    }
    const double exit = transition.exitTime;
    const AnimationClip* clip = CurrentClip();
    // With exit 0.75, moving from 0.5 to 1.0 crosses it, since the floor rises from -1 to 0.
    // Moving from 0.8 to 1.5 does not, so the transition waits for the next pass.
    if (clip != nullptr && clip->IsLooping() && exit < 1.0) {
        // Once per pass: when this advance crossed k + exit for some pass k.
        return std::floor(after - exit) > std::floor(before - exit) ||
               (!_advanced && after == exit);
    }
    // For clips that do not loop, and for exit times of 1 or more, the test stays true once
    // reached, so conditions may come true later.
    return after >= exit;
}

// Picks the first open transition in priority order and enters its target at time 0. One call
// takes one transition, so a chain of states needs an advance for each step.
void Animator::TakeTransition(double before, double after) {
    const AnimatorController& controller = *_controller.Get();
    const AnimatorTransition* chosen = nullptr;
    // Transitions from any state come first, then those of the current state, in their order.
    for (int pass = 0; pass < 2 && chosen == nullptr; ++pass) {
        for (const AnimatorTransition& transition : controller.Transitions()) {
            const bool any = transition.from == AnimatorTransition::AnyState;
            if ((pass == 0) != any || (!any && transition.from != _state) ||
                (any && transition.to == _state && !transition.canTransitionToSelf)) {
                continue;
            }
            if (ConditionsHold(transition) && ExitTimeReached(transition, before, after)) {
                chosen = &transition;
                break;
            }
        }
    }
    if (chosen == nullptr) {
        return;
    }
    // Only the chosen transition uses up its triggers; others stay set for later. The index needs
    // no check, because ConditionsHold has already found every parameter in this list.
    for (const AnimatorCondition& condition : chosen->conditions) {
        const int i = controller.FindParameter(condition.parameter);
        if (controller.Parameters()[i].type == ParamType::Trigger) {
            _values[i].b = false;
        }
    }
    EnterState(chosen->to, 0.0f);
}

void Animator::OnEnable() {
    // Remembered so that OnDisable leaves the same system that was joined here.
    _system = &AnimationSystem::Current();
    _system->Add(*this);
    _speed = NonNegative(_speed); // a scene file writes the field itself
    if (_controller.Get() != _valuesOf) {
        // The controller came from a scene file: its parameters start at their defaults.
        SetController(_controller.Get());
        return;
    }
    // Re-enabling starts the machine over, parameters kept.
    if (const AnimatorController* controller = _controller.Get()) {
        EnterState(controller->DefaultState(), 0.0f);
    }
}

// Loading writes these members directly and not through the setters, so OnEnable does the setters'
// work.
void Animator::Describe(TypeBuilder<Animator>& t) {
    t.Field("controller", &Animator::_controller, MemberAccess::Private).Serialize();
    t.Field("speed", &Animator::_speed, MemberAccess::Private).Serialize();
}

// Clearing the pointer makes a second call harmless. State and parameter values are left alone,
// and OnEnable decides what to restart.
void Animator::OnDisable() {
    if (_system != nullptr) {
        _system->Remove(*this);
        _system = nullptr;
    }
}

} // namespace Engine
