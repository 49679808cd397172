#include "engine/player/Player.h"

#include "engine/log/Debug.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <thread>

namespace Engine {

namespace {
constexpr int kMaxFixedStepsPerFrame = 20;
} // namespace

Player::Player(PlayerOptions options)
    : _options(options) {
    ContextSlots::installed.player = this;
    _context.GetScreen() = Screen{options.screenWidth, options.screenHeight};
    _context.GetClock().SetFixedDeltaTime(_options.fixedDeltaTime);
    _startTime = std::chrono::steady_clock::now();
    _lastFrame = _startTime;
}

// The context puts back what was current before this player when it goes, after the world.
Player::~Player() {
    _world.Scenes().UnloadAll();
}

Player* Player::Current() {
    return ContextSlots::installed.player;
}

void Player::Step() {
    if (!_options.realTime) {
        RunFrame(_options.frameSeconds);
        return;
    }
    using namespace std::chrono;
    const float interval = FrameInterval();
    auto target = _lastFrame + duration_cast<steady_clock::duration>(duration<double>(interval));
    if (!_firstFrame) {
        std::this_thread::sleep_until(target);
    }
    auto now = steady_clock::now();
    float elapsed =
        _firstFrame ? interval : static_cast<float>(duration<double>(now - _lastFrame).count());
    _lastFrame = now;
    RunFrame(elapsed);
}

float Player::FrameInterval() const {
    const int rate = _context.Device().TargetFrameRate();
    return rate > 0 ? 1.0f / static_cast<float>(rate) : _options.frameSeconds;
}

void Player::Step(float unscaledSeconds) {
    RunFrame(unscaledSeconds);
}

void Player::RunFrame(float unscaledSeconds) {
    Clock& clock = _context.GetClock();
    Input& input = _context.GetInput();
    RoutineScheduler& routines = _context.Routines();
    _firstFrame = false;
    double realtime =
        _options.realTime
            ? std::chrono::duration<double>(std::chrono::steady_clock::now() - _startTime).count()
            : clock.RealtimeSinceStartup() + unscaledSeconds;
    float clamped = std::min(unscaledSeconds, _options.maximumDeltaTime);

    _world.Scenes().ProcessPendingLoad();
    clock.BeginFrame(clamped, realtime);
    // Sound runs on real time, unclamped: a clip ends when its length of real time has passed.
    _context.Audio().Advance(unscaledSeconds);
    Debug::DispatchQueued();
    // The previous frame's touches become this frame's base before the source injects.
    input.Update(unscaledSeconds);
    if (_input) {
        _input();
    }
    input.Refresh();
    // The back key (Escape in a window) ends the run unless the game stopped it from doing so.
    if (_context.Device().BackKeyLeavesApp() && input.GetKeyDown(KeyCode::Escape)) {
        Quit();
    }
    if (EventSystem* events = EventSystem::Current()) {
        input.FeedPointers(*events);
    }
    _world.RunStarts();

    for (int i = 0; i < kMaxFixedStepsPerFrame && clock.FixedStepDue(); ++i) {
        clock.BeginFixedStep();
        _world.RunFixedUpdate();
        // Contacts reach the game after the fixed hooks that moved things.
        _context.GetPhysics().Step(clock.FixedDeltaTime());
        _context.GetPhysics2D().Step(clock.FixedDeltaTime());
        routines.ResumeFixed();
        clock.EndFixedStep();
    }

    _world.RunStarts();
    _world.RunUpdate();
    routines.ResumeFrame();
    _context.Dispatcher().Pump();
    // Transfers move on once per frame, just before the tasks that wait on them look.
    _context.Http().Poll();
    _context.Tasks().Pump();
    // Animators run after the frame hooks, on scaled time; their events reach the game here.
    _context.Animation().Advance(clock.DeltaTime());
    _world.RunLateUpdate();
    _context.GetGui().BeginFrame();
    _world.RunGUI();
    routines.ResumeEndOfFrame();
    _world.Destroys().Flush(clock.Time());
    _world.Scenes().ProcessReleaseRequest();
}

void Player::RunFor(double seconds) {
    const Clock& clock = _context.GetClock();
    double end = clock.UnscaledTime() + seconds - 1e-9;
    while (!_quitRequested && clock.UnscaledTime() < end) {
        Step();
    }
}

bool Player::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    const Clock& clock = _context.GetClock();
    double end = clock.UnscaledTime() + maxSeconds;
    while (!_quitRequested && clock.UnscaledTime() < end) {
        if (done()) {
            return true;
        }
        Step();
    }
    return done();
}

void Player::Quit() {
    if (_quitRequested) {
        return;
    }
    _quitRequested = true;
    _world.BroadcastQuit();
}

void Player::SetPaused(bool paused) {
    _world.BroadcastPause(paused);
}

void Player::SetFocused(bool focused) {
    _world.BroadcastFocus(focused);
}

} // namespace Engine
