#include "engine/player/Player.h"

#include "engine/log/Debug.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <thread>

namespace Engine {

namespace {
Player* g_current = nullptr;
constexpr int kMaxFixedStepsPerFrame = 20;
} // namespace

Player::Player(PlayerOptions options)
    : _options(options)
    , _screen{options.screenWidth, options.screenHeight} {
    _previous = g_current;
    g_current = this;
    _previousScreen = Canvas::GetScreen();
    Canvas::SetScreen(&_screen);
    Clock::SetCurrent(&_clock);
    RoutineScheduler::SetCurrent(&_routines);
    TaskScheduler::SetCurrent(&_tasks);
    MainThreadDispatcher::SetCurrent(&_dispatcher);
    AudioSystem::SetCurrent(&_audio);
    AnimationSystem::SetCurrent(&_animation);
    PhysicsWorld::SetCurrent(&_physics);
    PhysicsWorld2D::SetCurrent(&_physics2D);
    HttpClient::SetCurrent(&_http);
    Input::SetCurrent(&_inputState);
    GuiContext::SetCurrent(&_gui);
    _clock.SetFixedDeltaTime(_options.fixedDeltaTime);
    _startTime = std::chrono::steady_clock::now();
    _lastFrame = _startTime;
}

Player::~Player() {
    _world.Scenes().UnloadAll();
    RoutineScheduler::SetCurrent(nullptr);
    TaskScheduler::SetCurrent(nullptr);
    MainThreadDispatcher::SetCurrent(nullptr);
    AudioSystem::SetCurrent(nullptr);
    AnimationSystem::SetCurrent(nullptr);
    PhysicsWorld::SetCurrent(nullptr);
    PhysicsWorld2D::SetCurrent(nullptr);
    HttpClient::SetCurrent(nullptr);
    if (Input::Current() == &_inputState) {
        Input::SetCurrent(nullptr);
    }
    if (GuiContext::Current() == &_gui) {
        GuiContext::SetCurrent(nullptr);
    }
    Clock::SetCurrent(nullptr);
    if (Canvas::GetScreen() == &_screen) {
        Canvas::SetScreen(_previousScreen);
    }
    if (g_current == this) {
        g_current = _previous;
    }
}

Player* Player::Current() {
    return g_current;
}

void Player::Step() {
    if (!_options.realTime) {
        RunFrame(_options.frameSeconds);
        return;
    }
    using namespace std::chrono;
    auto target =
        _lastFrame + duration_cast<steady_clock::duration>(duration<double>(_options.frameSeconds));
    if (!_firstFrame) {
        std::this_thread::sleep_until(target);
    }
    auto now = steady_clock::now();
    float elapsed = _firstFrame ? _options.frameSeconds
                                : static_cast<float>(duration<double>(now - _lastFrame).count());
    _lastFrame = now;
    RunFrame(elapsed);
}

void Player::Step(float unscaledSeconds) {
    RunFrame(unscaledSeconds);
}

void Player::RunFrame(float unscaledSeconds) {
    _firstFrame = false;
    double realtime =
        _options.realTime
            ? std::chrono::duration<double>(std::chrono::steady_clock::now() - _startTime).count()
            : _clock.RealtimeSinceStartup() + unscaledSeconds;
    float clamped = std::min(unscaledSeconds, _options.maximumDeltaTime);

    _world.Scenes().ProcessPendingLoad();
    _clock.BeginFrame(clamped, realtime);
    // Sound runs on real time, unclamped: a clip ends when its length of real time has passed.
    _audio.Advance(unscaledSeconds);
    Debug::DispatchQueued();
    // The previous frame's touches become this frame's base before the source injects.
    _inputState.Update(unscaledSeconds);
    if (_input) {
        _input();
    }
    _inputState.Refresh();
    if (EventSystem* events = EventSystem::Current()) {
        _inputState.FeedPointers(*events);
    }
    _world.RunStarts();

    for (int i = 0; i < kMaxFixedStepsPerFrame && _clock.FixedStepDue(); ++i) {
        _clock.BeginFixedStep();
        _world.RunFixedUpdate();
        // Contacts reach the game after the fixed hooks that moved things.
        _physics.Step(_clock.FixedDeltaTime());
        _physics2D.Step(_clock.FixedDeltaTime());
        _routines.ResumeFixed();
        _clock.EndFixedStep();
    }

    _world.RunStarts();
    _world.RunUpdate();
    _routines.ResumeFrame();
    _dispatcher.Pump();
    // Transfers move on once per frame, just before the tasks that wait on them look.
    _http.Poll();
    _tasks.Pump();
    // Animators run after the frame hooks, on scaled time; their events reach the game here.
    _animation.Advance(_clock.DeltaTime());
    _world.RunLateUpdate();
    _gui.BeginFrame();
    _world.RunGUI();
    _routines.ResumeEndOfFrame();
    _world.Destroys().Flush(_clock.Time());
}

void Player::RunFor(double seconds) {
    double end = _clock.UnscaledTime() + seconds - 1e-9;
    while (!_quitRequested && _clock.UnscaledTime() < end) {
        Step();
    }
}

bool Player::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    double end = _clock.UnscaledTime() + maxSeconds;
    while (!_quitRequested && _clock.UnscaledTime() < end) {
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
