/*
 * Checks how NativeWrapper turns game calls into mail links, rating prompts and platform requests.
 * A test drives the wrapper, then reads what arrived at the recording platform, the rating prompt
 * or the log capture, all reached through the shared engine context. The fixture pins the device
 * model, system and app version, so one constant footer fits the mail tests. Order matters for the
 * rating calls: they have no effect until InitRateWindow has run.
 */
#include "app/Core/Native/NativeWrapper.h"

#include "engine/log/Debug.h"
#include "engine/services/NativePlatform.h"
#include "engine/services/RatingPrompt.h"
#include "tests/support/EngineContextTest.h"

#include <gtest/gtest.h>

namespace GameApp {
namespace {

// The footer that every mail body carries, encoded, for user "u1" on model "M", OS "O",
// version "1.2".
const std::string FOOTER = "%0A%0A%0A%0A%0A%0A%2A%2A%2A%2APlease%20Do%20Not%20Modify%20This"
                           "%2A%2A%2A%2A%0AGameInstanceId%3A%20u1%0AModel%3A%20M%0AOS%3A%20O"
                           "%0AVersion%3A%201.2%0A" +
                           [] {
                               // Called on the spot, so the constant is complete at static
                               // initialization. It appends 32 encoded asterisks, 96 characters in
                               // all.
                               std::string stars;
                               for (int i = 0; i < 32; ++i) {
                                   stars += "%2A";
                               }
                               return stars;
                           }();

class NativeWrapperTest : public TestSupport::EngineContextTest {
protected:
    // These three values must match the ones written into FOOTER, otherwise the tests that build a
    // link through the platform fail.
    NativeWrapperTest() {
        platform.SetDeviceModel("M");
        platform.SetOperatingSystem("O");
        platform.SetAppVersion("1.2");
    }
    // Varies just the session minimum and the cooldown. The package name comes back in the store
    // link and "Never" as the reject button's title.
    void Init(NativeWrapper& wrapper, int minSessions, float cooldownHours = 0.0f) {
        wrapper.InitRateWindow("123", "com.maker.game", false, true, false, minSessions, 0, 0.0f,
                               0.0f, cooldownHours, "Rate us", "Do you like it?", "Rate", "Later",
                               "Never");
    }

    Engine::LogCapture capture;
    // Both references point into the context owned by the base class, which is constructed before
    // these members.
    Engine::NativePlatform& platform = context.Native();
    Engine::RatingPrompt& prompt = context.GetRatingPrompt();
};

TEST_F(NativeWrapperTest, MailLinkEncodesSubjectAndBodyAndKeepsTheAddress) {
    // The address is copied unchanged, plus sign included, while subject and body are
    // percent-encoded byte by byte. A space becomes %20 rather than a plus, "1+1=2" becomes
    // 1%2B1%3D2, and é becomes its two UTF-8 bytes, %C3%A9. The characters ~_-. stay as they are.
    struct Case {
        const char* email;
        const char* subject;
        const char* body;
        std::string link;
    } cases[] = {
        {"support@maker.com", "Help", "", "mailto:support@maker.com?subject=Help&body=" + FOOTER},
        {"support@maker.com", "Need help now", "Hi there",
         "mailto:support@maker.com?subject=Need%20help%20now&body=Hi%20there" + FOOTER},
        {"help+games@maker.com", "1+1=2", "a+b & c?",
         "mailto:help+games@maker.com?subject=1%2B1%3D2&body=a%2Bb%20%26%20c%3F" + FOOTER},
        {"s@m.io", "Ошибка", "café~_-.",
         "mailto:s@m.io?subject=%D0%9E%D1%88%D0%B8%D0%B1%D0%BA%D0%B0&body=caf%C3%A9~_-." + FOOTER},
        {"s@m.io", "100%", "line\nnext", "mailto:s@m.io?subject=100%25&body=line%0Anext" + FOOTER},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NativeWrapper::MailLink(c.email, c.subject, c.body, "u1", "M", "O", "1.2"),
                  c.link)
            << c.subject;
    }
}

TEST_F(NativeWrapperTest, ShowMailClientOpensTheLinkWithTheUserIdAndLogsIt) {
    // The wrapper gets a function rather than a fixed id.
    NativeWrapper wrapper([] { return std::string("u1"); });
    wrapper.ShowMailClient("help+games@maker.com", "Need help", "Hi");
    const std::string link = "mailto:help+games@maker.com?subject=Need%20help&body=Hi" + FOOTER;
    ASSERT_EQ(platform.Requests().size(), 1u);
    EXPECT_EQ(platform.Requests()[0], (Engine::NativeRequest{"OpenUrl", {link}}));
    EXPECT_TRUE(capture.Contains("[NativeWrapper]: open mail client [" + link + "]"));
}

TEST_F(NativeWrapperTest, TheProcessWideUserIdServesWhenNoneIsGiven) {
    NativeWrapper::SetUserIdSource([] { return std::string("u1"); });
    NativeWrapper wrapper;
    wrapper.ShowMailClient("a@b.c", "s", "");
    // The source is process-wide, so it is cleared before the assertions: a failing ASSERT leaves
    // the test at once and would pass the id on to later tests.
    NativeWrapper::SetUserIdSource({});
    ASSERT_EQ(platform.Requests().size(), 1u);
    EXPECT_EQ(platform.Requests()[0].args[0], "mailto:a@b.c?subject=s&body=" + FOOTER);
}

TEST_F(NativeWrapperTest, RatingOperationsDoNothingBeforeInitRateWindow) {
    NativeWrapper wrapper;
    // Counts the alerts it is asked to show and ignores everything else.
    struct Adapter : Engine::IRatingPromptAlertAdapter {
        void SetOnDismiss(std::function<void()>) override {}
        void Show(const Engine::RatingPromptAlert&) override { ++shown; }
        void Dismiss() override {}
        void HandleEvent(const std::string&, const std::string&) override {}
        int shown = 0;
    } adapter;
    wrapper.SetRateCustomWindow(&adapter);
    wrapper.ShowRateWindow(true);
    EXPECT_FALSE(wrapper.RateInitialized());
    EXPECT_FALSE(prompt.IsInitialized());
    // The adapter handed over too early is dropped, not kept for later, which is why it is set
    // again after Init.
    EXPECT_EQ(prompt.CustomAlert(), nullptr);
    EXPECT_EQ(prompt.OwnDialogCount(), 0);

    Init(wrapper, 1);
    wrapper.SetRateCustomWindow(&adapter);
    wrapper.ShowRateWindow(true);
    EXPECT_EQ(adapter.shown, 1);
}

TEST_F(NativeWrapperTest, TheFirstInitRateWindowConfiguresThePromptForGood) {
    NativeWrapper wrapper;
    // 1.0001 hours is about 3600.36 seconds, which rounds up to the 3601 expected below.
    Init(wrapper, 5, 1.0001f);
    // Ignored as a whole: the minimum stays 5 and the cooldown does not become 7200.
    Init(wrapper, 9, 2.0f);
    EXPECT_TRUE(wrapper.RateInitialized());
    EXPECT_EQ(prompt.Conditions().minSessionCount, 5);
    EXPECT_EQ(prompt.Conditions().postponeCooldownInSeconds, 3601);
    EXPECT_TRUE(prompt.Conditions().requireInternetConnection);
    EXPECT_EQ(prompt.StoreUrlInUse(), "market://details?id=com.maker.game");
    EXPECT_EQ(prompt.Texts().rejectButtonTitle, "Never");
    // The repeated call does not count as a second session.
    EXPECT_EQ(prompt.SessionCount(), 1);

    wrapper.ShowRateWindow(false); // one session of five: not yet
    EXPECT_EQ(prompt.OwnDialogCount(), 0);
    // Passing true skips the session minimum. With no adapter set, the prompt's own dialog
    // appears.
    wrapper.ShowRateWindow(true);
    EXPECT_EQ(prompt.OwnDialogCount(), 1);
}

TEST_F(NativeWrapperTest, HoursBecomeWholeSecondsRoundedUp) {
    EXPECT_EQ(NativeWrapper::HoursToSeconds(0.0f), 0);
    EXPECT_EQ(NativeWrapper::HoursToSeconds(0.5f), 1800);
    EXPECT_EQ(NativeWrapper::HoursToSeconds(24.0f), 86400);
    // 0.36 seconds still gives a full second, so a tiny positive wait never turns into none;
    // negative hours are clamped to zero.
    EXPECT_EQ(NativeWrapper::HoursToSeconds(0.0001f), 1);
    EXPECT_EQ(NativeWrapper::HoursToSeconds(-2.0f), 0);
}

TEST_F(NativeWrapperTest, StoreActivityAndShareReachThePlatform) {
    NativeWrapper wrapper;
    wrapper.OpenStoreUrlByGameId("com.maker.other");
    wrapper.OpenStoreUrl("https://store.example/app");
    // Refused because of its scheme, so it adds a log line but no entry to the expected list.
    wrapper.OpenStoreUrl("file:///etc/passwd");
    wrapper.ShowActivity(true);
    EXPECT_TRUE(platform.ActivityIndicatorRunning());
    EXPECT_EQ(platform.GetActivityIndicatorStyle(), Engine::ActivityIndicatorStyle::Small);
    wrapper.ShowActivity(false);
    wrapper.Share("Title", "Text");

    // Opening by game id makes two requests with the same link, first to the in-app store and then
    // as a plain URL. The order of the list is part of the check.
    const std::vector<Engine::NativeRequest> expected{
        {"OpenInAppStore", {"market://details?id=com.maker.other"}},
        {"OpenUrl", {"market://details?id=com.maker.other"}},
        {"OpenUrl", {"https://store.example/app"}},
        {"ActivityIndicator", {"Start", "Small"}},
        {"ActivityIndicator", {"Stop"}},
        {"Share", {"Title", "Text"}},
    };
    EXPECT_EQ(platform.Requests(), expected);
    EXPECT_TRUE(capture.Contains("[Native]: refused to open url [file:///etc/passwd]"));
}

} // namespace
} // namespace GameApp
