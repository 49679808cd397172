#pragma once

#include "engine/services/RatingPromptAlert.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Engine {

/// When the rating prompt may ask. Times are whole seconds.
struct RatingPromptConditions {
    int minSessionCount = 0;
    int minCustomEventsCount = 0;
    std::int64_t delayAfterInstallInSeconds = 0;
    std::int64_t delayAfterLaunchInSeconds = 0;
    std::int64_t postponeCooldownInSeconds = 0;
    bool requireInternetConnection = false;
};

/// The prompt's texts.
struct RatingPromptTexts {
    std::string title;
    std::string message;
    std::string rateButtonTitle;
    std::string postponeButtonTitle;
    std::string rejectButtonTitle;
};

/// Platform choices of the prompt.
struct RatingPromptSettings {
    /// On the other mobile platform, use its own review dialog instead of the prompt.
    bool useIOSReview = false;
};

/// Why `RatingPrompt::Show` did or did not show the prompt.
enum class RatingPromptDecision {
    Shown,
    NotInitialized,
    AlreadyRated,
    Rejected,
    TooFewSessions,
    TooFewCustomEvents,
    TooSoonAfterInstall,
    TooSoonAfterLaunch,
    Postponed,
    NoConnection,
};

/// The rating-prompt package: decides from its conditions (application starts, custom events,
/// time since install and since launch, a cool-down after "later", connectivity) when to ask the
/// player for a rating, and asks through a custom alert adapter when one is set, else through
/// its own dialog (recorded and logged here: "[RatingPrompt]: ..."). Rating opens the store page
/// through `NativePlatform`. The counts and times live in memory; tests script them, the clock
/// and the connectivity. Main thread only.
class RatingPrompt {
public:
    /// The rating-prompt package of the current engine context; throws `NoCurrentFacility` outside
    /// one.
    static RatingPrompt& Current();
    /// Puts `prompt` in the current context's slot (null empties it); the caller keeps ownership.
    static void SetCurrent(RatingPrompt* prompt);

    /// The store page address for the ids: "market://details?id=" + googlePlayId on this
    /// platform (the app-store id serves the other mobile platform).
    static std::string StoreUrl(const std::string& appStoreId, const std::string& googlePlayId);

    RatingPrompt();

    /// In debug mode every decision is logged.
    void SetDebugMode(bool enabled) { _debugMode = enabled; }
    bool DebugMode() const { return _debugMode; }

    /// Configures the package; counts this as an application start. A second call replaces the
    /// configuration (callers that want it once keep to that themselves).
    void Initialize(std::string storeUrl, RatingPromptConditions conditions,
                    RatingPromptTexts texts, RatingPromptSettings settings);
    bool IsInitialized() const { return _initialized; }

    /// Shows through `adapter` from now on (null: the package's own dialog). The adapter must
    /// outlive its use here.
    void SetCustomAlert(IRatingPromptAlertAdapter* adapter) { _adapter = adapter; }
    IRatingPromptAlertAdapter* CustomAlert() const { return _adapter; }

    /// Asks the player when `force`, or when the conditions allow it; answers why it did or not.
    RatingPromptDecision Show(bool force);
    /// What `Show(false)` would decide now, without showing.
    RatingPromptDecision Evaluate() const;

    /// Counts one custom event (a finished drive, say) towards `minCustomEventsCount`.
    void IncrementCustomEventCount() { ++_customEvents; }

    // State and scripting.
    const std::string& StoreUrlInUse() const { return _storeUrl; }
    const RatingPromptConditions& Conditions() const { return _conditions; }
    const RatingPromptTexts& Texts() const { return _texts; }
    const RatingPromptSettings& Settings() const { return _settings; }
    int SessionCount() const { return _sessions; }
    int CustomEventCount() const { return _customEvents; }
    /// Seconds of the clock; wall-clock seconds by default.
    void SetClock(std::function<double()> now);
    void SetInstallTime(double seconds) { _installTime = seconds; }
    void SetSessionCount(int count) { _sessions = count; }
    void SetConnected(bool connected) { _connected = connected; }
    bool Rated() const { return _rated; }
    bool RejectedForGood() const { return _rejected; }
    /// How many times the package's own dialog was shown (no custom alert set).
    int OwnDialogCount() const { return _ownDialogs; }

private:
    double Now() const { return _now(); }
    RatingPromptAlert MakeAlert();

    std::function<double()> _now;
    std::string _storeUrl;
    RatingPromptConditions _conditions;
    RatingPromptTexts _texts;
    RatingPromptSettings _settings;
    IRatingPromptAlertAdapter* _adapter = nullptr;
    double _installTime = 0.0;
    double _launchTime = 0.0;
    std::optional<double> _postponedAt;
    int _sessions = 0;
    int _customEvents = 0;
    int _ownDialogs = 0;
    bool _initialized = false;
    bool _debugMode = false;
    bool _connected = true;
    bool _rated = false;
    bool _rejected = false;
};

} // namespace Engine
