/*
 * Checks when a rating prompt may appear and what its buttons lead to. The fixture replaces the
 * clock with a number the tests set, and the dialog with an adapter that keeps the last alert, so
 * a test moves time by assignment and presses a button by calling the alert's action. Each attempt
 * to show returns a decision that names what held it back.
 */
#include "engine/services/RatingPrompt.h"

#include "engine/log/Debug.h"
#include "engine/services/NativePlatform.h"
#include "tests/support/EngineContextTest.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

struct RecordingAdapter : IRatingPromptAlertAdapter {
    void SetOnDismiss(std::function<void()> action) override { onDismiss = std::move(action); }
    void Show(const RatingPromptAlert& shown) override {
        // Kept as a copy, so its actions can be called after Show has returned.
        alert = shown;
        ++shows;
    }
    void Dismiss() override {
        // Calling an empty std::function throws, so a dismissal before an action is set does
        // nothing.
        if (onDismiss) {
            onDismiss();
        }
    }
    void HandleEvent(const std::string&, const std::string&) override {}

    std::function<void()> onDismiss;
    RatingPromptAlert alert;
    int shows = 0;
};

class RatingPromptTest : public TestSupport::EngineContextTest {
protected:
    RatingPromptTest() {
        prompt.SetClock([this] { return now; });
        // With the install at zero, `now` is also the number of seconds since the install.
        prompt.SetInstallTime(0.0);
        prompt.SetCustomAlert(&adapter);
    }

    void Init(RatingPromptConditions conditions) {
        prompt.Initialize("market://details?id=g", conditions,
                          {"Title", "Message", "Rate", "Later", "Never"}, {});
    }

    LogCapture capture;
    // The platform of the shared context, where the request to open the store page arrives.
    NativePlatform& platform = context.Native();
    RatingPrompt prompt;
    RecordingAdapter adapter;
    double now = 0.0;
};

// Only the first unmet condition is reported, so meeting them one by one also fixes the order in
// which they are checked.
TEST_F(RatingPromptTest, EachConditionHoldsThePromptBack) {
    RatingPromptConditions conditions;
    conditions.minSessionCount = 2;
    conditions.minCustomEventsCount = 1;
    conditions.delayAfterInstallInSeconds = 100;
    conditions.delayAfterLaunchInSeconds = 60;
    conditions.requireInternetConnection = true;
    // Set before Init, because the launch delay counts from there: at 100 only 50 of the 60
    // seconds have passed, at 160 it is 110.
    now = 50.0;
    Init(conditions);

    EXPECT_EQ(prompt.Show(false), RatingPromptDecision::TooFewSessions);
    prompt.SetSessionCount(2);
    EXPECT_EQ(prompt.Show(false), RatingPromptDecision::TooFewCustomEvents);
    prompt.IncrementCustomEventCount();
    EXPECT_EQ(prompt.Show(false), RatingPromptDecision::TooSoonAfterInstall);
    // Exactly the required 100 seconds after the install is enough.
    now = 100.0;
    EXPECT_EQ(prompt.Show(false), RatingPromptDecision::TooSoonAfterLaunch);
    now = 160.0;
    prompt.SetConnected(false);
    EXPECT_EQ(prompt.Show(false), RatingPromptDecision::NoConnection);
    EXPECT_EQ(adapter.shows, 0);
    prompt.SetConnected(true);
    EXPECT_EQ(prompt.Show(false), RatingPromptDecision::Shown);
    EXPECT_EQ(adapter.shows, 1);
    EXPECT_EQ(adapter.alert.title, "Title");
    EXPECT_EQ(adapter.alert.neutralButtonTitle, "Later");
}

TEST_F(RatingPromptTest, ForceShowsAtOnceAndTheAlertsActionsRateOrPostpone) {
    RatingPromptConditions conditions;
    conditions.minSessionCount = 10;
    conditions.postponeCooldownInSeconds = 60;
    Init(conditions);
    EXPECT_EQ(prompt.Show(true), RatingPromptDecision::Shown);
    ASSERT_TRUE(adapter.onDismiss);

    // The forced show skipped the session count; it is met now so that only the cooldown can hold
    // the prompt back.
    prompt.SetSessionCount(10);
    // Postpones at time 0 for 60 seconds, so 30 is too early and 61 is late enough.
    adapter.alert.neutralAction();
    now = 30.0;
    EXPECT_EQ(prompt.Show(false), RatingPromptDecision::Postponed);
    now = 61.0;
    EXPECT_EQ(prompt.Show(false), RatingPromptDecision::Shown);

    adapter.alert.positiveAction();
    EXPECT_TRUE(prompt.Rated());
    ASSERT_EQ(platform.Requests().size(), 1u);
    EXPECT_EQ(platform.Requests()[0].args[0], "market://details?id=g");
    EXPECT_EQ(prompt.Show(false), RatingPromptDecision::AlreadyRated);
}

TEST_F(RatingPromptTest, WithoutACustomAlertItShowsItsOwnDialog) {
    prompt.SetCustomAlert(nullptr);
    // Forcing skips the conditions but not the need to initialise. The dialog count of 1 at the
    // end shows that this attempt opened nothing.
    EXPECT_EQ(prompt.Show(true), RatingPromptDecision::NotInitialized);
    Init({});
    EXPECT_EQ(prompt.Show(true), RatingPromptDecision::Shown);
    EXPECT_EQ(prompt.OwnDialogCount(), 1);
}

} // namespace
} // namespace Engine
