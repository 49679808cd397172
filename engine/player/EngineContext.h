#pragma once

#include "engine/animation/AnimationSystem.h"
#include "engine/async/MainThreadDispatcher.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/async/TaskScheduler.h"
#include "engine/audio/AudioSystem.h"
#include "engine/bundle/BundleCache.h"
#include "engine/context/ContextSlots.h"
#include "engine/device/DeviceSettings.h"
#include "engine/device/DeviceState.h"
#include "engine/input/Input.h"
#include "engine/names/ContentNames.h"
#include "engine/net/HttpClient.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/services/NativePlatform.h"
#include "engine/services/RatingPrompt.h"
#include "engine/time/Clock.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Screen.h"

namespace Engine {

/// One engine context: it owns the facilities the running engine makes current (clocks,
/// schedulers, main-thread posts, audio, animation, physics, HTTP, bundle cache, native platform,
/// rating prompt, input, GUI, the content's names, the device state) and installs them in
/// `ContextSlots` while it lives. The player makes one; so does a test that runs without a player.
/// A new context starts from scratch: no routine, task, post, sound or body of an earlier one
/// reaches it, and its clock starts at zero.
///
/// Contexts nest: a newer one hides the older until it goes, then every slot is as it was found,
/// world and player included. They must go in reverse order of making; destroying one while a
/// newer one lives aborts the program. The bundle cache keeps its versions in "BundleCache" under
/// the system's temporary folder (without one the cache is not usable and bundle requests fail
/// with its reason; other requests go on), until a program adds or
/// chooses a folder of its own. Main thread only.
class EngineContext {
public:
    EngineContext();
    ~EngineContext();
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    Clock& GetClock() { return _clock; }
    MainThreadDispatcher& Dispatcher() { return _dispatcher; }
    HttpClient& Http() { return _http; }
    AudioSystem& Audio() { return _audio; }
    AnimationSystem& Animation() { return _animation; }
    PhysicsWorld& GetPhysics() { return _physics; }
    PhysicsWorld2D& GetPhysics2D() { return _physics2D; }
    RoutineScheduler& Routines() { return _routines; }
    TaskScheduler& Tasks() { return _tasks; }
    Input& GetInput() { return _input; }
    GuiContext& GetGui() { return _gui; }
    BundleCache& Bundles() { return _bundles; }
    NativePlatform& Native() { return _native; }
    RatingPrompt& GetRatingPrompt() { return _ratingPrompt; }
    /// The screen the root canvases cover.
    Screen& GetScreen() { return _screen; }
    const Screen& GetScreen() const { return _screen; }
    /// The layer, sorting layer and tag names (current while this context lives).
    ContentNames& Names() { return _names; }
    /// The device and application state (current while this context lives).
    DeviceState& Device() { return _device; }
    const DeviceState& Device() const { return _device; }

    /// Hands the names' 3D and 2D collision matrices to the physics worlds (after the names
    /// were read or changed).
    void ApplyContentNames();
    /// Sets what `settings` holds on the device state, the screen, the input's multi-touch and
    /// the native platform's device texts; members it does not hold stay.
    void ApplyDeviceSettings(const DeviceSettings& settings);

private:
    // Declared in the order they may use one another while going: later ones go first.
    Clock _clock;
    MainThreadDispatcher _dispatcher;
    // Before the tasks: requests that waiting tasks still hold are freed after the tasks go.
    HttpClient _http;
    AudioSystem _audio;
    AnimationSystem _animation;
    PhysicsWorld _physics;
    PhysicsWorld2D _physics2D;
    RoutineScheduler _routines;
    TaskScheduler _tasks;
    Input _input;
    GuiContext _gui;
    BundleCache _bundles;
    NativePlatform _native;
    RatingPrompt _ratingPrompt;
    Screen _screen;
    ContentNames _names;
    DeviceState _device;

    ContextSlots _found;
    ContentNames* _foundNames = nullptr;
    DeviceState* _foundDevice = nullptr;
    MainThreadDispatcher* _foundDispatcher = nullptr;
    EngineContext* _outer = nullptr;
};

} // namespace Engine
