#pragma once

#include "engine/async/Routine.h"
#include "engine/async/RoutineHandle.h"
#include "engine/core/Component.h"
#include "engine/object/FrameHooks.h"

#include <array>

namespace Engine {

class World;

/// An engine component with the frame hooks. The hooks follow the engine's life cycle:
/// - `Awake` once, when the behaviour first exists on an active object (inside `AddComponent` for
///   an active object, on the object's first activation otherwise);
/// - `OnEnable` / `OnDisable` whenever it becomes active-and-enabled or stops being so;
/// - `Start` once, before its first `Update` or `FixedUpdate`;
/// - `Update`, `LateUpdate`, `FixedUpdate`, `OnGUI` while active and enabled;
/// - `OnDestroy` once, when the destruction takes effect (only if `Awake` ran);
/// - `OnApplicationPause`, `OnApplicationFocus`, `OnApplicationQuit` while active and enabled.
/// An exception escaping a hook is logged at exception level and the frame goes on. The frame
/// hooks reach only behaviours whose class overrides them (see `FrameHooksOf`).
class Behaviour : public Component {
public:
    bool IsEnabled() const { return _enabled; }
    /// Enables or disables the behaviour; runs `OnEnable`/`OnDisable` inside the call when the
    /// active-and-enabled state changes.
    void SetEnabled(bool enabled);
    /// Enabled, on an object active in the hierarchy, and awake.
    bool IsActiveAndEnabled() const { return _inWorld; }

    /// Starts `routine` hosted on this behaviour: its first step runs inside this call. It stops
    /// when the object is deactivated or the behaviour destroyed. Refused (an error line and an
    /// invalid handle) while the object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The frame hooks' empty defaults are defined in Behaviour.cpp: the world's passes never
    // reach them (see `FrameHooksOf`), so no caller should guess them as the likely callee.
    virtual void Update();
    virtual void LateUpdate();
    virtual void FixedUpdate();
    virtual void OnGUI();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}

protected:
    Behaviour() = default;
    void OnDestroyNow() override;

private:
    friend class SceneObject;
    friend class World;
    friend void SetFrameHooks(Behaviour& behaviour, FrameHookMask hooks);

    /// Brings the behaviour in line with its object's activity: awakes, enables or disables.
    void Refresh();
    /// Disables (with `OnDisable`) and runs `OnDestroy` once; the object itself stays.
    void RunDestroyHooks();

    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _inWorld = false;
    bool _destroyHooksRan = false;
    FrameHookMask _frameHooks = ALL_FRAME_HOOKS;
    // In the world's list of all its behaviours (or `World::JOINING_AFTER_PASS`), and in the list
    // of each frame hook; -1 when not in one.
    int _worldIndex = -1;
    std::array<int, FRAME_HOOK_COUNT> _hookIndex{-1, -1, -1, -1};
};

} // namespace Engine
