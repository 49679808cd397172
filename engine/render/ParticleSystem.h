#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/StoredName.h"

namespace Engine {

/// A particle effect as playing state: nothing is emitted or drawn yet, but an effect plays for
/// its `duration` (or on and on when it loops), so the content that times itself by its effects
/// and the scripts that start and stop them behave as with particles. Time runs with the scaled
/// frame clock while the object is active and the system enabled. Main thread only.
class ParticleSystem : public Behaviour {
public:
    static constexpr StoredName<ParticleSystem> STORED_NAME{"Engine.ParticleSystem"};

    /// Seconds one run of the effect lasts.
    float duration = 5.0f;
    /// Whether a run starts again when it ends.
    bool loop = true;
    /// Whether enabling the system (and its object's activation) plays it.
    bool playOnAwake = true;

    static void Describe(TypeBuilder<ParticleSystem>& t);

    /// Plays from the start, or goes on when playing already; with `withChildren`, every
    /// particle system on this object and below it (inactive ones included) does too.
    void Play(bool withChildren = true);
    /// Stops and rewinds, as above.
    void Stop(bool withChildren = true);
    /// Whether a run is under way.
    bool IsPlaying() const { return _playing; }
    /// Seconds into the current run.
    float GetTime() const { return _time; }

    void OnEnable() override;
    void Update() override;

private:
    template <class Action>
    void ForSystems(bool withChildren, Action&& action);

    float _time = 0.0f;
    bool _playing = false;
};

} // namespace Engine
