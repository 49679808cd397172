#pragma once

#include "engine/animation/AnimatorState.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/reflect/StoredName.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AnimationClip;
class AnimationSystem;
class AnimatorController;
struct AnimationEvent;

/// Plays an `AnimatorController` on its scene object: keeps the parameter values, the current
/// state and its time, takes transitions, and delivers the animation events of the playing clip
/// to the object's `AnimationEventReceiver` behaviours by function name.
///
/// Timing: an event at time t fires in the advance that moves the state's time from below t to
/// t or beyond (an event at 0 fires in the state's first advance); a looping clip fires its
/// events once per pass, also several passes in one long advance; a clip that does not loop
/// fires each event once and then holds at its end. Transitions are checked after the events of
/// the advance and take effect at once; the new state's events start with the next advance.
class Animator final : public Behaviour {
public:
    AnimatorController* GetController() const { return _controller.Get(); }
    /// Plays `controller` (null: nothing) from its default state, with every parameter back at
    /// its default.
    void SetController(AnimatorController* controller);

    /// Multiplies the time every state advances by (negative or NaN counts as 0).
    float GetSpeed() const { return _speed; }
    void SetSpeed(float speed);

    /// Parameter access by name. A name the controller lacks, or a parameter of another type,
    /// logs a warning; a set then changes nothing and a get gives 0 / false.
    bool GetBool(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    int GetInteger(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    /// Sets a trigger; it stays set until a transition uses it or `ResetTrigger`.
    void SetTrigger(std::string_view name);
    /// Clears a trigger, or sets a bool parameter false (without a warning: content resets bools
    /// this way).
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    /// Jumps to the named state at `normalizedTime` (clamped to 0 or more); an unknown state
    /// logs a warning and changes nothing. Events from that point on fire with the next advance.
    void Play(std::string_view stateName, float normalizedTime = 0.0f);
    /// The state playing; a default snapshot (empty name) without a controller or states.
    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
    /// The clip of the current state, or null.
    AnimationClip* CurrentClip() const;

    /// Moves the current state on by `deltaTime` scaled seconds times the speeds, delivers the
    /// events passed and takes a transition. The animation system calls it once per frame; a
    /// test may call it directly. An exception escaping a receiver is logged and the rest go on.
    void Advance(float deltaTime);

    /// Stored fields: "controller" (an asset reference) and "speed". A controller given this way
    /// starts, parameters at their defaults, when the animator is enabled.
    static void Describe(TypeBuilder<Animator>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;

    struct ParameterValue {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };

    /// Index of the parameter `name` of type `type` (bool accepts trigger and back), or -1 after
    /// a warning.
    int Parameter(std::string_view name, int type, const char* action) const;
    void EnterState(int state, float normalizedTime);
    /// Moves the pass time on by `seconds` and fires the events passed; false when a receiver
    /// changed the state or destroyed the animator (the advance then ends at once).
    bool AdvanceClip(const AnimationClip* clip, double seconds);
    bool FireWindow(const AnimationClip& clip, double from, double to, bool includeFrom);
    double NormalizedTime() const;
    bool ConditionsHold(const AnimatorTransition& transition) const;
    bool ExitTimeReached(const AnimatorTransition& transition, double before, double after) const;
    void TakeTransition(double before, double after);

    Ref<AnimatorController> _controller;
    const AnimatorController* _valuesOf = nullptr; // the controller `_values` were made for
    std::vector<ParameterValue> _values;
    AnimationSystem* _system = nullptr;
    int _state = -1;
    unsigned _entries = 0;     // counts state entries, so an advance sees a jump made inside it
    double _passes = 0.0;      // whole passes of the clip completed in this state
    double _passTime = 0.0;    // seconds into the current pass
    bool _includeStart = true; // events at `_passTime` itself are still due
    bool _advanced = false;    // the state had an advance
    float _speed = 1.0f;
};

} // namespace Engine
