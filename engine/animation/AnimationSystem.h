#pragma once

#include "engine/object/Ref.h"

#include <vector>

namespace Engine {

class Animator;

/// Advances every enabled animator by the time the player hands it once per frame, after the
/// frame hooks and before the late-frame hooks. Animators join the system that is current when
/// they are enabled and leave it when they are disabled or destroyed; a system that goes first
/// lets them go.
class AnimationSystem {
public:
    AnimationSystem() = default;
    ~AnimationSystem();
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    /// The animation system of the current engine context; throws `NoCurrentFacility` outside one.
    static AnimationSystem& Current();
    /// Puts `system` in the current context's slot (null empties it); the caller keeps ownership.
    static void SetCurrent(AnimationSystem* system);

    /// Advances each animator by `deltaTime` scaled seconds (negative or NaN counts as 0),
    /// in the order they were enabled. Animation events call game code from inside; animators
    /// that such code enables wait for the next call, those it disables or destroys are skipped.
    void Advance(float deltaTime);

    int AnimatorCount() const { return static_cast<int>(_animators.size()); }

private:
    friend class Animator;

    void Add(Animator& animator);
    void Remove(Animator& animator);

    std::vector<Animator*> _animators;
    std::vector<Ref<Animator>> _pass; // the animators of the advance under way
};

} // namespace Engine
