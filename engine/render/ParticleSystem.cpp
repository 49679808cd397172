/*
 * Runs a particle effect on the CPU. Each update first ages and moves the live particles, then,
 * while a run plays, emits new ones and advances the run's time. `Play` resets the clock, the
 * emission remainder and the random generator that `Emit` and `EmitOne` draw on. Ageing does not
 * depend on a run, so particles outlive the one that made them.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/time/Clock.h"

#include <cmath>
#include <cstdint>

namespace Engine {

namespace {

// Visits the object's own systems before those of its children, depth first, without asking
// whether an object is active.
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
    t.Field("emissionRate", &ParticleSystem::emissionRate);
    t.Field("startLifetime", &ParticleSystem::startLifetime);
    t.Field("startSpeed", &ParticleSystem::startSpeed);
    t.Field("startSize", &ParticleSystem::startSize);
    t.Field("startColor", &ParticleSystem::startColor);
    t.Field("maxParticles", &ParticleSystem::maxParticles);
    t.Field("sprite", &ParticleSystem::sprite);
    t.Field("randomSeed", &ParticleSystem::randomSeed);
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
        // A system already playing keeps its time and random sequence. Particles left from an
        // earlier run are not removed here.
        if (!system._playing) {
            system._playing = true;
            system._time = 0.0f;
            system._owed = 0.0;
            system._random = Random(static_cast<std::uint64_t>(system.randomSeed));
        }
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& system) {
        system._playing = false;
        system._time = 0.0f;
        system._particles.clear();
    });
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) {
        Play(false);
    }
}

void ParticleSystem::Update() {
    const float seconds = Clock::Current().DeltaTime();
    // Ageing comes before emission, so a new particle is not moved or faded in the frame it
    // appears.
    Age(seconds);
    if (!_playing) {
        return;
    }
    Emit(seconds);
    _time += seconds;
    if (_time < duration) {
        return;
    }
    // With duration 5, a time of 5.2 carries over as 0.2. A duration of 0 would make `fmod` give
    // NaN, so such a run ends after one update even when looping.
    if (loop && duration > 0.0f) {
        _time = std::fmod(_time, duration);
    } else {
        // The run is over: nothing more is emitted, the live particles fade out on their own.
        _playing = false;
        _time = 0.0f;
    }
}

void ParticleSystem::Age(float seconds) {
    // Survivors move down over the dead in the same vector, which keeps them oldest first.
    std::size_t kept = 0;
    for (Particle& particle : _particles) {
        particle.age += seconds;
        if (particle.age >= particle.lifetime) {
            continue;
        }
        particle.position += particle.velocity * seconds;
        particle.color = particle.startColor;
        // Computed from the start colour each time, so the fade does not compound: a quarter
        // through its life a particle has 0.75 of its starting alpha.
        particle.color.a *= 1.0f - particle.age / particle.lifetime;
        _particles[kept++] = particle;
    }
    _particles.resize(kept);
}

void ParticleSystem::Emit(float seconds) {
    if (startLifetime <= 0.0f) {
        return;
    }
    // The fraction carries over between frames: 10 per second at 0.016 s adds 0.16, so the seventh
    // update reaches 1.12, emits one and keeps 0.12.
    _owed += static_cast<double>(emissionRate) * static_cast<double>(seconds);
    const double due = std::floor(_owed);
    _owed -= due;
    // Particles past the cap are dropped, not kept for later: a full system emits no burst
    // when room comes.
    const std::size_t room = static_cast<std::size_t>(maxParticles) -
                             std::min(_particles.size(), static_cast<std::size_t>(maxParticles));
    const std::size_t count = std::min(room, static_cast<std::size_t>(due));
    for (std::size_t i = 0; i < count; ++i) {
        EmitOne();
    }
}

void ParticleSystem::EmitOne() {
    const float tilt = _random.Range(0.0f, CONE_ANGLE * Mathf::Deg2Rad);
    const float turn = _random.Range(0.0f, 2.0f * Mathf::PI);
    // A unit vector around +y: `tilt` leans it away from the axis, `turn` spins it about the axis,
    // and tilt 0 gives (0, 1, 0).
    const Vector3 local{std::sin(tilt) * std::cos(turn), std::cos(tilt),
                        std::sin(tilt) * std::sin(turn)};
    const Transform& transform = GetSceneObject().GetTransform();
    Particle& particle = _particles.emplace_back();
    particle.position = transform.Position();
    particle.velocity = transform.TransformDirection(local) * static_cast<float>(startSpeed);
    particle.lifetime = startLifetime;
    particle.size = startSize;
    particle.startColor = startColor;
    particle.color = startColor;
}

} // namespace Engine
