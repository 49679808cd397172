#pragma once

#include "engine/assets/Sprite.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/random/Random.h"
#include "engine/reflect/StoredName.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace Engine {

/// A particle setting that cannot be negative (a rate, a time, a speed, a size): clamped into
/// [0, MAX] as it is made, stored data included, so the simulation trusts it. NaN is 0.
struct ParticleAmount {
    static constexpr float MAX = 1.0e6f;

    // Implicit both ways: the setting is written and read as a plain number.
    ParticleAmount(float amount = 0.0f)
        : value(std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, MAX)) {}
    operator float() const { return value; }

    using JsonSurrogate = float;
    float ToJsonSurrogate() const { return value; }
    static ParticleAmount FromJsonSurrogate(float amount) { return amount; }

    float value;
};

/// The most particles a system keeps alive, clamped into [0, MAX] as it is made.
struct ParticleCap {
    static constexpr int MAX = 10000;

    ParticleCap(int count = 0)
        : value(std::clamp(count, 0, MAX)) {}
    operator int() const { return value; }

    using JsonSurrogate = int;
    int ToJsonSurrogate() const { return value; }
    static ParticleCap FromJsonSurrogate(int count) { return count; }

    int value;
};

/// One live particle, in world space.
struct Particle {
    Vector3 position;
    /// World units per second.
    Vector3 velocity;
    /// Seconds since it was emitted, and how long it lives.
    float age = 0.0f;
    float lifetime = 0.0f;
    /// The side of its square, in world units.
    float size = 0.0f;
    /// Its colour now: the start colour, its alpha faded from full to 0 over the lifetime.
    Color color;
    Color startColor;
};

/// A particle effect: while a run plays it emits `emissionRate` particles per second of scaled
/// frame time from its object's position, each moving at `startSpeed` in a direction within a
/// fixed cone around the object's up (+y) axis and fading out over `startLifetime`. A run lasts
/// `duration` (or goes on when it loops); when it ends, emission ends and the particles live out
/// their lifetimes. Particles move in world space: they stay where they were emitted when the
/// object moves. Time runs with the scaled frame clock while the object is active and the system
/// enabled, so a paused game (time scale 0) holds them. The frame drawer draws the live particles
/// as small squares of `sprite`. Main thread only.
class ParticleSystem : public Behaviour {
public:
    static constexpr StoredName<ParticleSystem> STORED_NAME{"Engine.ParticleSystem"};
    /// Half the opening angle, in degrees, of the cone particles leave in.
    static constexpr float CONE_ANGLE = 25.0f;

    /// Seconds one run of the effect lasts.
    float duration = 5.0f;
    /// Whether a run starts again when it ends.
    bool loop = true;
    /// Whether enabling the system (and its object's activation) plays it.
    bool playOnAwake = true;
    /// Particles emitted per second of a run.
    ParticleAmount emissionRate = 10.0f;
    /// Seconds a particle lives; 0 emits none.
    ParticleAmount startLifetime = 1.0f;
    /// World units per second a particle moves.
    ParticleAmount startSpeed = 1.0f;
    /// The side of a particle's square, in world units.
    ParticleAmount startSize = 0.2f;
    /// A particle's colour at its emission (its alpha then fades to 0).
    Color startColor = Color::White;
    /// At most this many particles live at once; none are emitted beyond it.
    ParticleCap maxParticles = 100;
    /// The picture of each particle; none draws plain squares of the particle's colour.
    Ref<Sprite> sprite;
    /// Seeds the directions at the start of every run, so runs repeat.
    int randomSeed = 0;

    static void Describe(TypeBuilder<ParticleSystem>& t);

    /// Plays from the start, or goes on when playing already; with `withChildren`, every
    /// particle system on this object and below it (inactive ones included) does too.
    void Play(bool withChildren = true);
    /// Stops and rewinds, removing the live particles, as above.
    void Stop(bool withChildren = true);
    /// Whether a run is under way.
    bool IsPlaying() const { return _playing; }
    /// Seconds into the current run.
    float GetTime() const { return _time; }
    /// The live particles, oldest first; valid until the system next updates or stops.
    std::span<const Particle> Particles() const { return _particles; }

    void OnEnable() override;
    void Update() override;

private:
    template <class Action>
    void ForSystems(bool withChildren, Action&& action);
    void Age(float seconds);
    void Emit(float seconds);
    void EmitOne();

    float _time = 0.0f;
    bool _playing = false;
    // Particles owed by the rate but not yet emitted (below one).
    double _owed = 0.0;
    Random _random{0};
    std::vector<Particle> _particles;
};

} // namespace Engine
