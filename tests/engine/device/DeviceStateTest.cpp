/*
 * Checks how device settings are read from Device.json and applied to an engine context, and how
 * the device state then steers quality, clock, back key and frame rate. Reading and applying are
 * separate steps: ReadDeviceSettings returns an optional value and logs problems, and
 * ApplyDeviceSettings spreads that value over device, screen, input and native texts. The later
 * tests need no file and set the state directly.
 */
#include "engine/device/DeviceState.h"

#include "engine/device/DeviceSettings.h"
#include "engine/log/Debug.h"
#include "engine/player/Player.h"
#include "tests/support/EngineContextTest.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace Engine {
namespace {

class DeviceSettingsTest : public TestSupport::EngineContextTest {
protected:
    // Writes the text as Device.json and reads the folder back. The unnamed stream is destroyed at
    // the end of its statement, which closes the file before the reader opens it. Each call
    // overwrites the previous file, so a test may call this in a loop.
    std::optional<DeviceSettings> Read(const std::string& text) {
        std::ofstream(folder.Path() / "Device.json") << text;
        return ReadDeviceSettings(folder.Path());
    }

    TestSupport::TempFolder folder;
};

TEST_F(DeviceSettingsTest, AFileSetsTheDeviceTheScreenTheInputAndTheNativeTexts) {
    LogCapture log;
    std::optional<DeviceSettings> settings = Read(R"({
        "systemLanguage": "Russian", "reachability": "Carrier",
        "screen": {"width": 1280, "height": 720}, "sleepTimeout": "never",
        "targetFrameRate": 30, "multiTouch": false,
        "quality": {"levels": ["Fast", "Fancy"], "current": 0},
        "backKeyLeavesApp": false, "productName": "Cars", "version": "2.3.1",
        "deviceModel": "Tablet 9", "operatingSystem": "Android OS 13 / API-33"})");
    // ASSERT rather than EXPECT, since the optional is dereferenced below.
    ASSERT_TRUE(settings);
    EXPECT_TRUE(log.Texts(LogType::Error).empty());
    context.ApplyDeviceSettings(*settings);

    const DeviceState& device = DeviceState::Current();
    EXPECT_EQ(device.SystemLanguage(), "Russian");
    // The file's word "Carrier" stands for this enum value, just as "never" stands for NEVER_SLEEP
    // below.
    EXPECT_EQ(device.InternetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(device.SleepTimeout(), DeviceState::NEVER_SLEEP);
    EXPECT_EQ(device.TargetFrameRate(), 30);
    EXPECT_EQ(device.Quality().Names(), (std::vector<std::string>{"Fast", "Fancy"}));
    EXPECT_EQ(device.Quality().GetQualityLevel(), 0);
    EXPECT_FALSE(device.BackKeyLeavesApp());
    EXPECT_EQ(device.ProductName(), "Cars");
    EXPECT_EQ(context.GetScreen().width, 1280);
    EXPECT_EQ(context.GetScreen().height, 720);
    EXPECT_FALSE(context.GetInput().MultiTouchEnabled());
    EXPECT_EQ(context.Native().AppVersion(), "2.3.1");
    EXPECT_EQ(context.Native().DeviceModel(), "Tablet 9");
    EXPECT_EQ(context.Native().OperatingSystem(), "Android OS 13 / API-33");
}

// One bad member must cost only itself: it is logged once, its default stays, and the members
// after it are still read.
TEST_F(DeviceSettingsTest, EachBadValueIsRefusedByOneLineAndTheRestApplies) {
    struct Case {
        const char* member;
        // Part of the expected log line; the whole line also has to name the file.
        const char* problem;
    };
    const Case cases[] = {
        {R"("reachability": "Satellite")", "reachability: expected \"None\""},
        {R"("reachability": 2)", "reachability: expected a text"},
        {R"("screen": {"width": 0})", "screen.width: out of range"},
        {R"("screen": {"height": 1.5})", "screen.height: expected an integer"},
        {R"("sleepTimeout": "soon")", "sleepTimeout: expected \"never\""},
        {R"("sleepTimeout": -5)", "sleepTimeout: out of range"},
        {R"("targetFrameRate": 0)", "targetFrameRate: expected 1 to 1000"},
        {R"("multiTouch": "yes")", "multiTouch: expected true or false"},
        {R"("quality": {"levels": []})", "quality.levels: expected at least one"},
        {R"("quality": {"levels": ["Low", ""]})", "quality.levels[1]"},
        {R"("quality": {"current": -1})", "quality.current: out of range"},
        {R"("systemLanguage": ["English"])", "systemLanguage: expected a text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        LogCapture log;
        // Builds, for example, {"multiTouch": "yes", "productName": "Still read"}. The good member
        // comes second, so it is reached only if reading goes on after the bad one.
        std::optional<DeviceSettings> settings =
            Read(std::string("{") + c.member + R"(, "productName": "Still read"})");
        ASSERT_TRUE(settings);
        // Must hold before the line is taken by index. It also rules out a second message for the
        // same value.
        ASSERT_EQ(log.Texts(LogType::Error).size(), 1u);
        const std::string line = log.Texts(LogType::Error)[0];
        EXPECT_NE(line.find("Device.json"), std::string::npos) << line;
        EXPECT_NE(line.find(c.problem), std::string::npos) << line;

        // A new context for each case, so that nothing applied by an earlier case can hide a value
        // that was wrongly changed.
        EngineContext fresh;
        // An untouched state supplies the defaults to compare with, so the test does not have to
        // repeat them.
        const DeviceState before;
        fresh.ApplyDeviceSettings(*settings);
        EXPECT_EQ(fresh.Device().ProductName(), "Still read");
        EXPECT_EQ(fresh.Device().InternetReachability(), before.InternetReachability());
        EXPECT_EQ(fresh.Device().SleepTimeout(), before.SleepTimeout());
        EXPECT_EQ(fresh.Device().TargetFrameRate(), before.TargetFrameRate());
        EXPECT_EQ(fresh.Device().Quality().Names(), before.Quality().Names());
        EXPECT_EQ(fresh.GetScreen().width, Screen{}.width);
        EXPECT_TRUE(fresh.GetInput().MultiTouchEnabled());
    }
}

TEST_F(DeviceSettingsTest, AFileThatDoesNotReadGivesNothingAfterOneLine) {
    // The first text is JSON cut off in the middle; the second is valid JSON but a text where an
    // object is needed. Both give an empty optional.
    for (const char* text : {"{\"version\": ", "\"text\""}) {
        SCOPED_TRACE(text);
        LogCapture log;
        EXPECT_FALSE(Read(text));
        EXPECT_EQ(log.Texts(LogType::Error).size(), 1u);
    }
}

TEST(DeviceSettingsContent, TheShippedDeviceFileReadsWithoutProblems) {
    LogCapture log;
    // QUEL_CONTENT_DIR must be a string literal, because it is joined to "/services" at compile
    // time.
    EXPECT_TRUE(ReadDeviceSettings(QUEL_CONTENT_DIR "/services"));
    EXPECT_TRUE(log.Texts(LogType::Error).empty());
}

TEST(QualityLevels, AnIndexOutOfRangeIsClampedWithAWarning) {
    struct Case {
        int asked;
        int used;
        bool warned;
    };
    // A new QualityLevels has 2 as its highest index, so 7 becomes 2 and -3 becomes 0, each with
    // one warning. Index 1 is in range and passes silently.
    for (const Case& c : {Case{1, 1, false}, Case{-3, 0, true}, Case{7, 2, true}}) {
        SCOPED_TRACE(c.asked);
        QualityLevels quality;
        LogCapture log;
        // The second argument is false for index 1 and true for the others, so both values of the
        // flag are seen to be stored.
        quality.SetQuality(c.asked, c.asked != 1);
        EXPECT_EQ(quality.GetQualityLevel(), c.used);
        EXPECT_EQ(quality.LastAppliedExpensive(), c.asked != 1);
        EXPECT_EQ(log.Texts(LogType::Warning).size(), c.warned ? 1u : 0u);
    }
}

TEST(WallClock, TicksComeFromAnInjectedSourceOrTheLocalSystemClock) {
    WallClock clock;
    clock.SetSource([] { return std::int64_t{638'000'000'000'000'000}; });
    EXPECT_EQ(clock.NowTicks(), 638'000'000'000'000'000);
    // An empty function removes the injected source and brings back the system clock.
    clock.SetSource({});
    // Today lies after 2020-01-01 (637134336000000000) and before 2100-01-01, in any time zone.
    EXPECT_GT(clock.NowTicks(), 637'134'336'000'000'000);
    // A wide range is enough to show that ticks have the right unit and starting point, without
    // depending on the day of the run.
    EXPECT_LT(clock.NowTicks(), 662'380'416'000'000'000);
}

TEST(DeviceBackKey, EscapeEndsTheRunUnlessTheGameStoppedIt) {
    for (bool leaves : {true, false}) {
        SCOPED_TRACE(leaves);
        // A new player for each case, because a quit request from the first would still be set in
        // the second.
        Player player;
        player.Context().Device().SetBackKeyLeavesApp(leaves);
        player.Step();
        // Pressed between two frames, so the second Step is the first to see the key.
        player.GetInput().SetKey(KeyCode::Escape, true);
        player.Step();
        EXPECT_EQ(player.QuitRequested(), leaves);
    }
}

// A target rate set on the device overrides the frame time from the options: 25 frames per second
// give 1 / 25 = 0.04 seconds.
TEST(DeviceFrameRate, TheRealTimePlayerPacesToTheTargetFrameRate) {
    PlayerOptions options;
    options.frameSeconds = 0.05f;
    Player player(options);
    EXPECT_FLOAT_EQ(player.FrameInterval(), 0.05f);
    player.Context().Device().SetTargetFrameRate(25);
    EXPECT_FLOAT_EQ(player.FrameInterval(), 0.04f);
    // The default value means that no rate was chosen, so the interval falls back to the 0.05 of
    // the options.
    player.Context().Device().SetTargetFrameRate(DeviceState::DEFAULT_FRAME_RATE);
    EXPECT_FLOAT_EQ(player.FrameInterval(), 0.05f);
}

} // namespace
} // namespace Engine
