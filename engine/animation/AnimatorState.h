#pragma once

#include <string>
#include <vector>

namespace Engine {

/// How a transition condition compares its parameter, with the values stored data uses.
enum class AnimatorConditionMode {
    If = 1,
    IfNot = 2,
    Greater = 3,
    Less = 4,
    Equals = 6,
    NotEqual = 7
};

/// One test of a transition. `If`/`IfNot` read a bool or trigger; `Greater`/`Less` a float or
/// int against `threshold`; `Equals`/`NotEqual` an int against `threshold` (rounded).
struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

/// A state of the machine: the clip it plays, its speed and a tag that scripts test.
struct AnimatorState {
    std::string name;
    std::string tag;
    /// Index into the controller's clips; -1 plays nothing (an empty state of length 0).
    int clipIndex = -1;
    float speed = 1.0f;
};

/// A change of state, taken at the first advance at which all its conditions hold (and its exit
/// time has come, when it has one). Transitions are immediate: the new state starts at its time 0.
struct AnimatorTransition {
    /// Index of the source state, or `AnyState`.
    int from = -1;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    /// In normalized time of the source state (1 = one pass of its clip).
    float exitTime = 1.0f;
    /// For transitions from any state: whether one may re-enter the state already playing.
    bool canTransitionToSelf = false;

    static constexpr int AnyState = -1;
};

} // namespace Engine
