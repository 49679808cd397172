/*
 * Drives a behaviour's life-cycle hooks from a few flags. `SetEnabled` ends in `Refresh`, which
 * compares the wanted state with `_inWorld`, then joins or leaves the world and runs the matching
 * hook. `RunDestroyHooks` is the one-way end of this: after it, `Refresh` does nothing.
 */
#include "engine/core/Behaviour.h"

#include "engine/async/RoutineScheduler.h"
#include "engine/core/Hook.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace Engine {

void SetFrameHooks(Behaviour& behaviour, FrameHookMask hooks) {
    behaviour._frameHooks = hooks;
}

void Behaviour::Update() {}
void Behaviour::LateUpdate() {}
void Behaviour::FixedUpdate() {}
void Behaviour::OnGUI() {}

void Behaviour::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    Refresh();
}

void Behaviour::Refresh() {
    if (IsDestroyed() || _destroyHooksRan) {
        return;
    }
    if (Scene* scene = GetSceneObject().GetScene(); scene != nullptr && scene->IsLoading()) {
        return; // woken when the scene's load ends
    }
    if (!_awoken && GetSceneObject().ActiveInHierarchy()) {
        // Set before the hook, so that an `Awake` which calls `SetEnabled` and so re-enters
        // `Refresh` does not run twice.
        _awoken = true;
        RunHook([this] { Awake(); });
        if (IsDestroyed()) {
            return;
        }
    }
    if (!GetSceneObject().ActiveInHierarchy()) {
        StopAllRoutines(); // routines stop with their object, not with a disabled behaviour
    }
    // Awake or a hook below may change the state again; each step reads it afresh.
    bool shouldRun = _awoken && _enabled && GetSceneObject().ActiveInHierarchy();
    World* world = World::Current();
    if (shouldRun && !_inWorld && world != nullptr) {
        // The flag goes first: `OnEnable` may call `SetEnabled(false)`, and the nested `Refresh`
        // must see `_inWorld` to leave the world again. With no current world the flag stays false
        // and `OnEnable` does not run.
        _inWorld = true;
        world->Add(*this);
        RunHook([this] { OnEnable(); });
    } else if (!shouldRun && _inWorld) {
        _inWorld = false;
        if (world != nullptr) {
            world->Remove(*this);
        }
        RunHook([this] { OnDisable(); });
    }
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!GetSceneObject().ActiveInHierarchy() || IsDestroyed()) {
        Debug::LogError("Routine couldn't be started because the object '" +
                        GetSceneObject().GetName() + "' is inactive");
        return {};
    }
    return RoutineScheduler::Current().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    RoutineScheduler::Current().Stop(handle);
}

void Behaviour::StopAllRoutines() {
    RoutineScheduler::Current().StopAll(this);
}

void Behaviour::OnDestroyNow() {
    RunDestroyHooks();
    Component::OnDestroyNow();
}

void Behaviour::RunDestroyHooks() {
    if (_destroyHooksRan) {
        return;
    }
    // Set first, so a hook that disables this behaviour or asks for its destruction again returns
    // early. `OnDisable` comes before `OnDestroy`, and only for a behaviour still in the world.
    _destroyHooksRan = true;
    if (_inWorld) {
        _inWorld = false;
        if (World* world = World::Current()) {
            world->Remove(*this);
        }
        RunHook([this] { OnDisable(); });
    }
    if (_awoken) {
        RunHook([this] { OnDestroy(); });
    }
}

} // namespace Engine
