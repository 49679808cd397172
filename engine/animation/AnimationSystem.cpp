#include "engine/animation/AnimationSystem.h"

#include "engine/animation/Animator.h"
#include "engine/context/ContextSlots.h"

#include <algorithm>

namespace Engine {

AnimationSystem::~AnimationSystem() {
    for (Animator* animator : _animators) {
        animator->_system = nullptr;
    }
    if (ContextSlots::installed.animation == this) {
        ContextSlots::installed.animation = nullptr;
    }
}

AnimationSystem& AnimationSystem::Current() {
    return RequireCurrent(ContextSlots::installed.animation, "AnimationSystem");
}

void AnimationSystem::SetCurrent(AnimationSystem* system) {
    ContextSlots::installed.animation = system;
}

void AnimationSystem::Advance(float deltaTime) {
    // The list is kept between frames to save its allocation; taken out so that an advance
    // started from inside an animation event works on a list of its own.
    std::vector<Ref<Animator>> pass;
    pass.swap(_pass);
    pass.assign(_animators.begin(), _animators.end());
    for (const Ref<Animator>& animator : pass) {
        if (Animator* live = animator.Get(); live != nullptr && live->_system == this) {
            live->Advance(deltaTime);
        }
    }
    pass.clear();
    _pass.swap(pass);
}

void AnimationSystem::Add(Animator& animator) {
    if (std::find(_animators.begin(), _animators.end(), &animator) == _animators.end()) {
        _animators.push_back(&animator);
    }
}

void AnimationSystem::Remove(Animator& animator) {
    std::erase(_animators, &animator);
}

} // namespace Engine
