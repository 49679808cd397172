#pragma once

#include "engine/core/World.h"
#include "engine/player/EngineContext.h"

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

/// The frame loop. One player is current at a time; it owns the world and the engine context
/// (the clocks, the schedulers and the other facilities made current while it lives). A frame runs,
/// in order: the pending scene load and a step of the asynchronous loads, input (the back key
/// ends the run when the device state lets it), the starts, the fixed steps (fixed hooks, then the
/// routines waiting for a fixed step), the frame hooks, the routines and tasks waiting for a frame,
/// the late-frame hooks, the GUI pass, the routines waiting for the end of the frame, and the
/// deferred destroys.
class Player {
public:
    explicit Player(PlayerOptions options = {});
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    /// The current player, or null.
    static Player* Current();

    World& GetWorld() { return _world; }
    EngineContext& Context() { return _context; }
    Clock& GetClock() { return _context.GetClock(); }
    RoutineScheduler& Routines() { return _context.Routines(); }
    AudioSystem& Audio() { return _context.Audio(); }
    AnimationSystem& Animation() { return _context.Animation(); }
    PhysicsWorld& GetPhysics() { return _context.GetPhysics(); }
    PhysicsWorld2D& GetPhysics2D() { return _context.GetPhysics2D(); }
    TaskScheduler& Tasks() { return _context.Tasks(); }
    HttpClient& Http() { return _context.Http(); }
    /// The touches, pointer and keys; updated at the start of each frame, before the input source.
    Input& GetInput() { return _context.GetInput(); }
    /// The immediate-mode GUI; its draw commands are those of the last GUI pass.
    GuiContext& GetGui() { return _context.GetGui(); }
    const PlayerOptions& Options() const { return _options; }

    /// The screen's size in pixels; the canvases cover it.
    int ScreenWidth() const { return _context.GetScreen().width; }
    int ScreenHeight() const { return _context.GetScreen().height; }
    void SetScreenSize(int width, int height) { _context.GetScreen() = Screen{width, height}; }

    /// Something that feeds input at the start of each frame (a script, a test, a window).
    void SetInputSource(std::function<void()> source) { _input = std::move(source); }

    /// Runs one frame. Simulated: it lasts `frameSeconds`; real time: paced to
    /// `FrameInterval()`, it lasts as long as it took since the previous frame (the first one
    /// `FrameInterval()`).
    void Step();
    /// The real-time pace: one over the device's target frame rate when the game set one, else
    /// `frameSeconds`.
    float FrameInterval() const;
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
    // Declared before the world: the world's teardown runs hooks that may stop routines.
    EngineContext _context;
    World _world;
    std::function<void()> _input;
    std::chrono::steady_clock::time_point _startTime;
    std::chrono::steady_clock::time_point _lastFrame;
    bool _firstFrame = true;
    bool _quitRequested = false;
};

} // namespace Engine
