#pragma once

#include "engine/device/NetworkReachability.h"
#include "engine/device/QualityLevels.h"
#include "engine/device/WallClock.h"

#include <string>

namespace Engine {

/// What the game reads of the device and the application besides the screen (the engine
/// context's `Screen`), multi-touch (`Input`) and the device's model, operating system and the
/// application's version (`NativePlatform`): the system language, reachability, the screen's
/// sleep time-out, the target frame rate, the quality levels, what the back key does, the
/// product name and the local wall clock. Tests and content/services/Device.json set it
/// (`DeviceSettings`).
///
/// The engine context owns one and makes it current while it lives. Main thread only.
class DeviceState {
public:
    /// `SleepTimeout` values besides a number of seconds.
    static constexpr int NEVER_SLEEP = -1;
    static constexpr int SYSTEM_SETTING = -2;
    /// `TargetFrameRate` when the game sets none: the player keeps its own frame time.
    static constexpr int DEFAULT_FRAME_RATE = -1;

    /// The state of the current engine context; throws `NoCurrentFacility` outside one.
    static DeviceState& Current();
    /// The current one, or null (for the engine context, which puts back what it found).
    static DeviceState* TryCurrent();
    /// Makes `state` current (null empties the slot); the caller keeps ownership.
    static void SetCurrent(DeviceState* state);

    /// The language the device's user chose, by its English name ("English", "Russian", ...).
    const std::string& SystemLanguage() const { return _systemLanguage; }
    void SetSystemLanguage(std::string language) { _systemLanguage = std::move(language); }

    NetworkReachability InternetReachability() const { return _reachability; }
    void SetInternetReachability(NetworkReachability reachability) { _reachability = reachability; }

    /// Seconds without input before the screen dims, or `NEVER_SLEEP` / `SYSTEM_SETTING`.
    int SleepTimeout() const { return _sleepTimeout; }
    void SetSleepTimeout(int timeout) { _sleepTimeout = timeout; }

    /// Frames per second the real-time player paces to; `DEFAULT_FRAME_RATE` (or any value of 0
    /// or below) leaves the player's own frame time.
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }

    /// Whether the back key (Escape in a window) ends the run; the player quits in a frame in
    /// which it went down. On at first, as on a phone, until the game stops it.
    bool BackKeyLeavesApp() const { return _backKeyLeavesApp; }
    void SetBackKeyLeavesApp(bool leaves) { _backKeyLeavesApp = leaves; }

    const std::string& ProductName() const { return _productName; }
    void SetProductName(std::string name) { _productName = std::move(name); }

    QualityLevels& Quality() { return _quality; }
    const QualityLevels& Quality() const { return _quality; }

    WallClock& GetWallClock() { return _wallClock; }
    const WallClock& GetWallClock() const { return _wallClock; }

private:
    std::string _systemLanguage = "English";
    NetworkReachability _reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    int _sleepTimeout = SYSTEM_SETTING;
    int _targetFrameRate = DEFAULT_FRAME_RATE;
    bool _backKeyLeavesApp = true;
    std::string _productName;
    QualityLevels _quality;
    WallClock _wallClock;
};

} // namespace Engine
