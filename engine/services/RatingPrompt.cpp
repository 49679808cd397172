/*
 * Decides whether the player may be asked for a rating, and asks through an adapter or by counting
 * and logging a dialog of its own. Initialization stores the configuration and counts a session;
 * showing then evaluates the conditions unless forced. The alert's buttons write back into the
 * same object: rating, postponing and rejecting each set state that later evaluations read.
 * Install, launch and postpone times are compared with one replaceable clock, so they must share
 * its time base.
 */
#include "engine/services/RatingPrompt.h"

#include "engine/context/ContextSlots.h"
#include "engine/log/Debug.h"
#include "engine/services/NativePlatform.h"

#include <chrono>

namespace Engine {

namespace {

double WallSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

const char* DecisionName(RatingPromptDecision decision) {
    switch (decision) {
    case RatingPromptDecision::Shown:
        return "shown";
    case RatingPromptDecision::NotInitialized:
        return "not initialized";
    case RatingPromptDecision::AlreadyRated:
        return "already rated";
    case RatingPromptDecision::Rejected:
        return "rejected";
    case RatingPromptDecision::TooFewSessions:
        return "too few sessions";
    case RatingPromptDecision::TooFewCustomEvents:
        return "too few custom events";
    case RatingPromptDecision::TooSoonAfterInstall:
        return "too soon after install";
    case RatingPromptDecision::TooSoonAfterLaunch:
        return "too soon after launch";
    case RatingPromptDecision::Postponed:
        return "postponed";
    case RatingPromptDecision::NoConnection:
        return "no connection";
    }
    return "unknown";
}

} // namespace

RatingPrompt& RatingPrompt::Current() {
    return RequireCurrent(ContextSlots::installed.ratingPrompt, "RatingPrompt");
}

void RatingPrompt::SetCurrent(RatingPrompt* prompt) {
    ContextSlots::installed.ratingPrompt = prompt;
}

std::string RatingPrompt::StoreUrl(const std::string& appStoreId, const std::string& googlePlayId) {
    (void)appStoreId; // the other mobile platform's store
    return "market://details?id=" + googlePlayId;
}

// The clock is set in the initializer list because the body already reads it through Now().
// Install time starts as the moment of construction, until SetInstallTime replaces it.
RatingPrompt::RatingPrompt()
    : _now(WallSeconds) {
    _installTime = Now();
    _launchTime = _installTime;
}

// An empty function falls back to wall time, since calling an empty std::function would throw.
// Times already stored are not converted to the new clock.
void RatingPrompt::SetClock(std::function<double()> now) {
    _now = now ? std::move(now) : std::function<double()>(WallSeconds);
}

void RatingPrompt::Initialize(std::string storeUrl, RatingPromptConditions conditions,
                              RatingPromptTexts texts, RatingPromptSettings settings) {
    _storeUrl = std::move(storeUrl);
    _conditions = conditions;
    _texts = std::move(texts);
    _settings = settings;
    // Launch time restarts with each call, and so does the delay after launch; custom events, the
    // postpone time and the rated and rejected marks carry over.
    _launchTime = Now();
    ++_sessions;
    _initialized = true;
    Debug::Log("[RatingPrompt]: initialized [" + _storeUrl + "]");
}

// Checks run in a fixed order and the first one that fails gives the answer, so a player who has
// rated gets AlreadyRated even with too few sessions. Limits are inclusive: with minSessionCount
// 3, two sessions fail and the third passes, and a limit of 0 passes at a count of 0.
RatingPromptDecision RatingPrompt::Evaluate() const {
    if (!_initialized) {
        return RatingPromptDecision::NotInitialized;
    }
    if (_rated) {
        return RatingPromptDecision::AlreadyRated;
    }
    if (_rejected) {
        return RatingPromptDecision::Rejected;
    }
    if (_sessions < _conditions.minSessionCount) {
        return RatingPromptDecision::TooFewSessions;
    }
    if (_customEvents < _conditions.minCustomEventsCount) {
        return RatingPromptDecision::TooFewCustomEvents;
    }
    const double now = Now();
    if (now - _installTime < static_cast<double>(_conditions.delayAfterInstallInSeconds)) {
        return RatingPromptDecision::TooSoonAfterInstall;
    }
    if (now - _launchTime < static_cast<double>(_conditions.delayAfterLaunchInSeconds)) {
        return RatingPromptDecision::TooSoonAfterLaunch;
    }
    // Applies only once the player has chosen "later". Postponed at 100 with a cool-down of 60,
    // the prompt is held back at 150 (50 < 60) and allowed again at 160.
    if (_postponedAt &&
        now - *_postponedAt < static_cast<double>(_conditions.postponeCooldownInSeconds)) {
        return RatingPromptDecision::Postponed;
    }
    if (_conditions.requireInternetConnection && !_connected) {
        return RatingPromptDecision::NoConnection;
    }
    return RatingPromptDecision::Shown;
}

RatingPromptDecision RatingPrompt::Show(bool force) {
    // Forcing skips every condition, including an earlier rating or rejection, but not
    // initialization, without which there are no texts or store address to show.
    RatingPromptDecision decision =
        _initialized ? RatingPromptDecision::Shown : RatingPromptDecision::NotInitialized;
    if (!force) {
        decision = Evaluate();
    }
    // An uninitialized call is logged even outside debug mode.
    if (_debugMode || decision == RatingPromptDecision::NotInitialized) {
        Debug::Log(std::string("[RatingPrompt]: show ") + (force ? "forced " : "") + "[" +
                   DecisionName(decision) + "]");
    }
    if (decision != RatingPromptDecision::Shown) {
        return decision;
    }
    if (_adapter != nullptr) {
        IRatingPromptAlertAdapter* adapter = _adapter;
        // The dismiss action goes in first, so it is in place should the window close during Show.
        // It captures nothing and therefore does not depend on this object's lifetime.
        adapter->SetOnDismiss([] { Debug::Log("[RatingPrompt]: dismissed"); });
        adapter->Show(MakeAlert());
    } else {
        ++_ownDialogs;
        Debug::Log("[RatingPrompt]: own dialog [" + _texts.title + "]");
    }
    return decision;
}

RatingPromptAlert RatingPrompt::MakeAlert() {
    RatingPromptAlert alert;
    alert.title = _texts.title;
    alert.message = _texts.message;
    alert.positiveButtonTitle = _texts.rateButtonTitle;
    alert.neutralButtonTitle = _texts.postponeButtonTitle;
    alert.negativeButtonTitle = _texts.rejectButtonTitle;
    // The actions act on this package; the adapter must not keep them past the package.
    alert.positiveAction = [this] {
        // Marked as rated before the store page is requested, whatever OpenUrl answers. The
        // platform is looked up when the button is pressed, so one must be current at that time.
        _rated = true;
        NativePlatform::Current().OpenUrl(_storeUrl);
    };
    alert.neutralAction = [this] { _postponedAt = Now(); };
    alert.negativeAction = [this] { _rejected = true; };
    return alert;
}

} // namespace Engine
