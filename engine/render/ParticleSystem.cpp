#include "engine/render/ParticleSystem.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/time/Clock.h"

#include <cmath>

namespace Engine {

namespace {

template <class Action>
void Walk(SceneObject& object, Action& action) {
    for (ParticleSystem* system : object.GetComponents<ParticleSystem>()) {
        action(*system);
    }
    for (Transform* child : object.GetTransform().Children()) {
        Walk(child->GetSceneObject(), action);
    }
}

} // namespace

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& t) {
    t.Field("duration", &ParticleSystem::duration);
    t.Field("loop", &ParticleSystem::loop);
    t.Field("playOnAwake", &ParticleSystem::playOnAwake);
}

template <class Action>
void ParticleSystem::ForSystems(bool withChildren, Action&& action) {
    if (withChildren) {
        Walk(GetSceneObject(), action);
    } else {
        action(*this);
    }
}

void ParticleSystem::Play(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& system) {
        if (!system._playing) {
            system._playing = true;
            system._time = 0.0f;
        }
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& system) {
        system._playing = false;
        system._time = 0.0f;
    });
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) {
        Play(false);
    }
}

void ParticleSystem::Update() {
    if (!_playing) {
        return;
    }
    _time += Clock::Current().DeltaTime();
    if (_time < duration) {
        return;
    }
    if (loop && duration > 0.0f) {
        _time = std::fmod(_time, duration);
    } else {
        Stop(false);
    }
}

} // namespace Engine
