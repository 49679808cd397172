#pragma once

#include "engine/animation/AnimatorControllerParameter.h"
#include "engine/animation/AnimatorState.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AnimationClip;

/// The data of a state machine that animators play: parameters, clips, states with tags and the
/// transitions between them. Built by code or from content data; shared by every animator that
/// uses it (they keep their own parameter values and state). It points at its clips and does not
/// own them. A clip that is gone plays as an empty state.
class AnimatorController final : public Object {
public:
    explicit AnimatorController(std::string name = {});
    ~AnimatorController() override;

    /// Adds a parameter; a name that exists already is refused with an error line and false.
    bool AddParameter(AnimatorControllerParameter parameter);
    /// Adds a clip to the controller's list and returns its index.
    int AddClip(AnimationClip* clip);
    /// Adds a clip that the controller owns from now on (one read with the controller's asset)
    /// and returns its index.
    int AddOwnedClip(std::unique_ptr<AnimationClip> clip);
    /// Adds a state and returns its index; the first state added is the default state. A name
    /// that exists already, or a clip index outside the list (other than -1), is refused with an
    /// error line and -1.
    int AddState(AnimatorState state);
    /// Adds a transition between states named `from` (empty: any state) and `to`. Unknown states
    /// or conditions on unknown parameters are refused with an error line and false.
    bool AddTransition(std::string_view from, std::string_view to,
                       std::vector<AnimatorCondition> conditions = {}, bool hasExitTime = false,
                       float exitTime = 1.0f);
    bool AddTransition(AnimatorTransition transition);
    /// Makes the named state the one animators start in; false (with an error line) if unknown.
    bool SetDefaultState(std::string_view name);

    std::span<const AnimatorControllerParameter> Parameters() const { return _parameters; }
    std::span<const AnimatorState> States() const { return _states; }
    std::span<const AnimatorTransition> Transitions() const { return _transitions; }
    int DefaultState() const { return _defaultState; }
    /// The state of that name, or -1.
    int FindState(std::string_view name) const;
    /// The parameter of that name, or -1.
    int FindParameter(std::string_view name) const;
    /// Whether the controller has a parameter called `name` of kind `type`.
    bool HasParameter(std::string_view name, AnimatorControllerParameterType type) const;
    /// Whether one of the states carries the tag `tag`.
    bool HasStateWithTag(std::string_view tag) const;

    /// The controller's clips in the order they were added; entries whose clip is gone are null.
    std::vector<AnimationClip*> AnimationClips() const;
    /// The clip of state `state`, or null.
    AnimationClip* StateClip(int state) const;

private:
    std::vector<AnimatorControllerParameter> _parameters;
    std::vector<Ref<AnimationClip>> _clips;
    std::vector<std::unique_ptr<AnimationClip>> _ownedClips;
    std::vector<AnimatorState> _states;
    std::vector<AnimatorTransition> _transitions;
    int _defaultState = -1;
};

} // namespace Engine
