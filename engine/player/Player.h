#pragma once

#include "engine/animation/AnimationSystem.h"
#include "engine/async/MainThreadDispatcher.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/async/TaskScheduler.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/net/HttpClient.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/time/Clock.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Screen.h"

#include <chrono>
#include <functional>

namespace Engine {

/// How the player advances time.
struct PlayerOptions {
    /// Simulated: each frame lasts exactly `frameSeconds` and the run goes as fast as it can
    /// (tests, headless runs). Real: frames follow the wall clock, paced to `frameSeconds`.
    bool realTime = false;
    float frameSeconds = 1.0f / 60.0f;
    float fixedDeltaTime = 0.02f;
    /// A longer frame is clamped to this for scaled time and fixed steps, so a stall does not
    /// make the game jump or run hundreds of fixed steps.
    float maximumDeltaTime = 1.0f / 3.0f;
    /// The screen's size in pixels at the start (the window or a test may change it while the
    /// player runs: `Player::SetScreenSize`).
    int screenWidth = 1920;
    int screenHeight = 1080;
};

/// The frame loop. One player is current at a time; it owns the world, the clocks and the
/// routine scheduler. A frame runs, in order: the pending scene load, input, the starts, the
/// fixed steps (fixed hooks, then the routines waiting for a fixed step), the frame hooks, the
/// routines and tasks waiting for a frame, the late-frame hooks, the GUI pass, the routines
/// waiting for the end of the frame, and the deferred destroys.
class Player {
public:
    explicit Player(PlayerOptions options = {});
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    /// The current player, or null.
    static Player* Current();

    World& GetWorld() { return _world; }
    Clock& GetClock() { return _clock; }
    RoutineScheduler& Routines() { return _routines; }
    AudioSystem& Audio() { return _audio; }
    AnimationSystem& Animation() { return _animation; }
    PhysicsWorld& GetPhysics() { return _physics; }
    PhysicsWorld2D& GetPhysics2D() { return _physics2D; }
    TaskScheduler& Tasks() { return _tasks; }
    HttpClient& Http() { return _http; }
    /// The touches, pointer and keys; updated at the start of each frame, before the input source.
    Input& GetInput() { return _inputState; }
    /// The immediate-mode GUI; its draw commands are those of the last GUI pass.
    GuiContext& GetGui() { return _gui; }
    const PlayerOptions& Options() const { return _options; }

    /// The screen's size in pixels; the canvases cover it.
    int ScreenWidth() const { return _screen.width; }
    int ScreenHeight() const { return _screen.height; }
    void SetScreenSize(int width, int height) { _screen = Screen{width, height}; }

    /// Something that feeds input at the start of each frame (a script, a test, a window).
    void SetInputSource(std::function<void()> source) { _input = std::move(source); }

    /// Runs one frame. Simulated: it lasts `frameSeconds`; real time: as long as it took
    /// since the previous frame (the first one `frameSeconds`).
    void Step();
    /// Runs one frame that lasted `unscaledSeconds` (simulated runs and tests).
    void Step(float unscaledSeconds);
    /// Runs frames until `seconds` of unscaled time passed, or until quit is asked.
    void RunFor(double seconds);
    /// Runs frames until `done` answers true, at most `maxSeconds` of unscaled time; true when
    /// `done` was reached.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds);

    /// Asks the run to end after the current frame; the quit hooks run at once.
    void Quit();
    bool QuitRequested() const { return _quitRequested; }

    void SetPaused(bool paused);
    void SetFocused(bool focused);

private:
    void RunFrame(float unscaledSeconds);

    PlayerOptions _options;
    // Registered with the canvases while this player is current.
    Screen _screen;
    Screen* _previousScreen = nullptr;
    Clock _clock;
    // Declared before the world: the world's teardown runs hooks that may stop routines.
    MainThreadDispatcher _dispatcher;
    // Before the tasks: requests that waiting tasks still hold are freed after the tasks go.
    HttpClient _http;
    AudioSystem _audio;
    AnimationSystem _animation;
    PhysicsWorld _physics;
    PhysicsWorld2D _physics2D;
    RoutineScheduler _routines;
    TaskScheduler _tasks;
    World _world;
    std::function<void()> _input;
    Input _inputState;
    GuiContext _gui;
    std::chrono::steady_clock::time_point _startTime;
    std::chrono::steady_clock::time_point _lastFrame;
    bool _firstFrame = true;
    bool _quitRequested = false;
    Player* _previous = nullptr;
};

} // namespace Engine
