/*
 * Holds the checked data of a state machine and refuses entries that would leave a dangling index.
 * Parameters, clips and states are only ever appended, so an index once handed out keeps its
 * meaning. Each adding step checks against what is already there: clips come before the states
 * that play them, and states and parameters before the transitions that use them. A refused entry
 * is logged and leaves the lists unchanged.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/animation/AnimationClip.h"
#include "engine/log/Debug.h"

#include <cmath>

namespace Engine {

namespace {

void Refuse(const AnimatorController& controller, const std::string& what) {
    Debug::LogError("[AnimatorController]: " + controller.GetName() + ": " + what);
}

// Pairs each comparison with the value it reads. Equality is for Int alone, since the animator
// compares the integer slot and a Float would never reach it.
bool ConditionFits(AnimatorConditionMode mode, AnimatorControllerParameterType type) {
    using T = AnimatorControllerParameterType;
    switch (mode) {
    case AnimatorConditionMode::If:
    case AnimatorConditionMode::IfNot:
        return type == T::Bool || type == T::Trigger;
    case AnimatorConditionMode::Greater:
    case AnimatorConditionMode::Less:
        return type == T::Float || type == T::Int;
    case AnimatorConditionMode::Equals:
    case AnimatorConditionMode::NotEqual:
        return type == T::Int;
    }
    // Reached only by a value that is none of the enumerators; it then fits nothing.
    return false;
}

} // namespace

AnimatorController::AnimatorController(std::string name)
    : Object(std::move(name)) {}

// Defined here, where AnimationClip is a complete type, because destroying the owned clips needs
// its definition and the header only declares it.
AnimatorController::~AnimatorController() = default;

// Names stay unique and non-empty, so a lookup by name has one possible answer.
bool AnimatorController::AddParameter(AnimatorControllerParameter parameter) {
    if (parameter.name.empty() || FindParameter(parameter.name) >= 0) {
        Refuse(*this, "parameter [" + parameter.name + "] is empty or exists already");
        return false;
    }
    _parameters.push_back(std::move(parameter));
    return true;
}

int AnimatorController::AddClip(AnimationClip* clip) {
    _clips.emplace_back(clip);
    return static_cast<int>(_clips.size()) - 1;
}

int AnimatorController::AddOwnedClip(std::unique_ptr<AnimationClip> clip) {
    // The reference is taken first, since the pointer is null after the move below.
    const int index = AddClip(clip.get());
    _ownedClips.push_back(std::move(clip));
    return index;
}

int AnimatorController::AddState(AnimatorState state) {
    if (state.name.empty() || FindState(state.name) >= 0) {
        Refuse(*this, "state [" + state.name + "] is empty or exists already");
        return -1;
    }
    // An index of -1 means a state without a clip. With two clips, 0 and 1 are accepted and 2 is
    // refused.
    if (state.clipIndex < -1 || state.clipIndex >= static_cast<int>(_clips.size())) {
        Refuse(*this, "state [" + state.name + "] names no clip of the controller");
        return -1;
    }
    // A NaN or infinite speed would spoil the state's time, so it is replaced and not refused.
    if (!std::isfinite(state.speed)) {
        state.speed = 1.0f;
    }
    _states.push_back(std::move(state));
    if (_defaultState < 0) {
        _defaultState = 0;
    }
    return static_cast<int>(_states.size()) - 1;
}

bool AnimatorController::AddTransition(std::string_view from, std::string_view to,
                                       std::vector<AnimatorCondition> conditions, bool hasExitTime,
                                       float exitTime) {
    AnimatorTransition transition;
    transition.from = from.empty() ? AnimatorTransition::AnyState : FindState(from);
    transition.to = FindState(to);
    // An empty `from` asks for any state, so a negative index is an error only when a name was
    // given.
    if ((!from.empty() && transition.from < 0) || transition.to < 0) {
        Refuse(*this, "transition from [" + std::string(from) + "] to [" + std::string(to) +
                          "] names an unknown state");
        return false;
    }
    transition.conditions = std::move(conditions);
    transition.hasExitTime = hasExitTime;
    transition.exitTime = exitTime;
    // The index overload makes the remaining checks, so both ways of adding follow the same rules.
    return AddTransition(std::move(transition));
}

bool AnimatorController::AddTransition(AnimatorTransition transition) {
    const int count = static_cast<int>(_states.size());
    if (transition.from < AnimatorTransition::AnyState || transition.from >= count ||
        transition.to < 0 || transition.to >= count) {
        Refuse(*this, "transition names an unknown state");
        return false;
    }
    // Negated so that NaN is refused along with negative values. Without an exit time the number
    // is not looked at.
    if (transition.hasExitTime && !(transition.exitTime >= 0.0f)) {
        Refuse(*this, "transition exit time must be 0 or more");
        return false;
    }
    // Checked once here, so animators can evaluate conditions without testing types again.
    for (const AnimatorCondition& condition : transition.conditions) {
        const int parameter = FindParameter(condition.parameter);
        if (parameter < 0 || !ConditionFits(condition.mode, _parameters[parameter].type)) {
            Refuse(*this, "transition condition on parameter [" + condition.parameter +
                              "] is unknown or does not fit its type");
            return false;
        }
    }
    _transitions.push_back(std::move(transition));
    return true;
}

// An unknown name keeps the earlier default. Animators read the default when they are given the
// controller or enabled, so one that is already playing stays where it is.
bool AnimatorController::SetDefaultState(std::string_view name) {
    const int state = FindState(name);
    if (state < 0) {
        Refuse(*this, "default state [" + std::string(name) + "] is unknown");
        return false;
    }
    _defaultState = state;
    return true;
}

int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < _states.size(); ++i) {
        if (_states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < _parameters.size(); ++i) {
        if (_parameters[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool AnimatorController::HasParameter(std::string_view name,
                                      AnimatorControllerParameterType type) const {
    const int index = FindParameter(name);
    return index >= 0 && _parameters[index].type == type;
}

bool AnimatorController::HasStateWithTag(std::string_view tag) const {
    for (const AnimatorState& state : _states) {
        if (state.tag == tag) {
            return true;
        }
    }
    return false;
}

// Dead clips keep their place as null, so positions still agree with the clip indices in the
// states.
std::vector<AnimationClip*> AnimatorController::AnimationClips() const {
    std::vector<AnimationClip*> clips;
    clips.reserve(_clips.size());
    for (const Ref<AnimationClip>& clip : _clips) {
        clips.push_back(clip.Get());
    }
    return clips;
}

// The state index is checked because animators pass -1 when they have no state. The clip index is
// not: AddState checked it and the clip list never shrinks.
AnimationClip* AnimatorController::StateClip(int state) const {
    if (state < 0 || state >= static_cast<int>(_states.size())) {
        return nullptr;
    }
    const int clip = _states[state].clipIndex;
    return clip >= 0 ? _clips[clip].Get() : nullptr;
}

} // namespace Engine
