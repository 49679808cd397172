/*
 * Pins down the saved form of the game's persistent records: their JSON texts, their defaults and
 * their lookups. The tests save a record under its storage key in Engine::Preferences, then
 * compare the stored text or load it back, either directly or through the hub's LoadStorages.
 * Encryption is off where the raw text is compared or written by hand, and on for the restart
 * test. A renamed, moved or differently defaulted field shows up here as a changed text, which
 * matters for saves written earlier.
 */
#include "app/Core/Records/GameAudioSettingStorage.h"
#include "app/Core/Records/GameCommonSettingStorage.h"
#include "app/Core/Records/GameSaveStorage.h"
#include "app/Core/Records/GameStatisticStorage.h"
#include "app/Core/Records/UserPermissionStorage.h"
#include "tests/app/Core/HubFixture.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace GameApp;
using HubTests::HubTest;

class PersistedRecordsTest : public HubTest {};

// One record type reduced to its key, its expected text and two callbacks, so that unrelated
// record classes can share a single test loop.
struct DefaultCase {
    std::string Key;
    std::string Json;
    std::function<void()> SaveDefault;
    std::function<bool()> LoadAndResave; // false when nothing loaded
};

template <class T>
DefaultCase MakeCase(std::string json) {
    // The lambdas capture nothing, since T is fixed by the template; the storage identifier
    // doubles as the key in the preferences.
    return {std::string(T::STORAGE_IDENTIFIER.Id), std::move(json), [] { T().Save(); },
            [] {
                // A null result is reported as false, so the test stops at its ASSERT instead of
                // saving through a null pointer.
                const std::shared_ptr<T> loaded = HubTest::Load<T>();
                if (loaded == nullptr) {
                    return false;
                }
                loaded->Save();
                return true;
            }};
}

// The texts are compared as whole strings, so the order of the fields counts as much as their
// values. A float keeps its decimal point, as in 0.0 for CurrentPointCollected, and enums are
// stored as numbers: Quality 2 is High and Country 3 is UNDEFINED.
std::vector<DefaultCase> DefaultCases() {
    return {
        MakeCase<GameSaveStorage>(
            R"({"DontAskExtensionUpdate":false,"DontShowQualityInfo":false,)"
            R"("DontShowSoundInfo":false,"DontShowAutoOTG":false,"CarClickTutorialWasShowed":false,)"
            R"("CarsSwipeTutorialWasShowed":false,"BuildTutorialWasShowed":false,)"
            R"("GasStationPistolTutorialWasShowed":false,"GasStationGasolineTutorialWasShowed":false,)"
            R"("MoveTutorialWasShowed":false,"InteractiveTutorialWasShowed":false,)"
            R"("GasStationWasShowed":false,"_positions":[],"_rewardTracks":[]})"),
        MakeCase<GameplaySave::RewardStorage>(
            R"({"TotalPrizeRewarded":0,"TotalCarRewarded":0,"CurrentPointCollected":0.0,)"
            R"("CurrentCarId":-1,"CurrentPuzzleId":0,"LastOpenedCarDetail":-1,)"
            R"("LastOpenedPuzzlePart":-1,"PuzzleAssembleComplete":[]})"),
        MakeCase<GameStatisticStorage>(
            R"({"RateWasShowAndClosed":false,"PlayedCars":[],"AppLaunchCount":0,"PlayedTime":0.0})"),
        MakeCase<UserPermissionStorage>(
            R"({"DontAskUseMobile":false,"AdsAccept":true,"GDPRAccept":false,"AgeActive":true,)"
            R"("CountryDetectActive":true,"GlobalDisablingDataCollection":false,"Country":3,)"
            R"("CountryCode":"","PrivacyPolicyVersion":-1,"RateDenied":false,)"
            R"("NativeShareWasShow":false,"TrackingEventsWasSend":[]})"),
        MakeCase<GameCommonSettingStorage>(
            R"({"LanguageId":-1,"Quality":2,"Music":true,"Sound":true})"),
        MakeCase<GameAudioSettingStorage>(R"({"Music":true,"Sound":true})"),
    };
}

TEST_F(PersistedRecordsTest, EveryRecordIsStoredAsItsExactDefaultJsonAndReadsBackUnchanged) {
    // Stored is compared with readable JSON and the same JSON is written back by hand, so both
    // directions need plain text.
    SetEncryption(false);
    for (const DefaultCase& c : DefaultCases()) {
        SCOPED_TRACE(c.Key);
        c.SaveDefault();
        EXPECT_EQ(Stored(c.Key), c.Json);

        // Loaded from the exact text and saved again, the text does not change.
        Engine::Preferences::Shared().DeleteKey(c.Key);
        Engine::Preferences::Shared().SetString(c.Key, c.Json);
        ASSERT_TRUE(c.LoadAndResave());
        EXPECT_EQ(Stored(c.Key), c.Json);
    }
    // A load that logged an error and fell back to the defaults would still produce the expected
    // text, so the log is checked as well.
    EXPECT_TRUE(_log.Texts(Engine::LogType::Error).empty());
}

TEST_F(PersistedRecordsTest, AFirstStartGivesTheDefaultsOfEveryRecord) {
    Engine::Task<> load = Hub().LoadStorages();
    // The load completes without a frame being run, so the records can be read straight away.
    ASSERT_TRUE(load.IsCompleted());
    EXPECT_EQ(Hub().CommonSetting().LanguageId, -1);
    EXPECT_EQ(Hub().CommonSetting().Quality, QualityType::High);
    EXPECT_TRUE(Hub().AudioSetting().Music);
    EXPECT_TRUE(Hub().AudioSetting().Sound);
    EXPECT_TRUE(Hub().UserPermission().AdsAccept);
    EXPECT_EQ(Hub().UserPermission().Country, CountryType::UNDEFINED);
    EXPECT_EQ(Hub().UserPermission().PrivacyPolicyVersion, -1);
    EXPECT_EQ(Hub().GameplaySaveReward().CurrentCarId, -1);
}

TEST_F(PersistedRecordsTest, ChangedRecordsSurviveARestartExactly) {
    SetEncryption(true);
    // Beyond a double's 53 bits: a 64-bit tick count must not be rounded on the way.
    constexpr std::int64_t ticks = 638'400'000'000'000'123;
    GameSaveStorage& save = Hub().GameSave();
    save.GasStationWasShowed = true;
    save.AddPositionState(7, PositionStateEnum::RF, 3);
    save.GetPositionState(7)->UpdateIntro(true);
    // Near 6.4e17 neighbouring doubles lie 128 apart, so a detour through a double would bring the
    // final 123 back as 128.
    save.AddRewardTrack(12, ticks);
    save.Save();

    UserPermissionStorage& permission = Hub().UserPermission();
    permission.Country = CountryType::GDPR;
    // A quote, a backslash, a non-ASCII letter and SQL-like text show whether escaping on save is
    // undone exactly on load.
    permission.CountryCode = "d\"e\\ \u00fc' OR 1=1 --";
    permission.TrackingEventsWasSend.push_back(AnalyticsTrackingEventsEnum::FirstOpenApp);
    permission.Save();

    GameplaySave::RewardStorage& reward = Hub().GameplaySaveReward();
    // 0.1 has no exact binary form, so enough digits must be written to read back the very same
    // float.
    reward.CurrentPointCollected = 0.1f;
    // The numbers are not in ascending order, so a load that sorted the list would fail the
    // comparison.
    reward.PuzzleAssembleComplete = {4, 2};
    reward.Save();

    Restart();
    // Set again after the restart, so that the records are read in the mode they were written in.
    SetEncryption(true);
    Engine::Task<> load = Hub().LoadStorages();
    ASSERT_TRUE(load.IsCompleted());

    const GameSaveStorage& loadedSave = Hub().GameSave();
    EXPECT_TRUE(loadedSave.GasStationWasShowed);
    // Stops the test when the list has the wrong size, because the lines below index its first
    // element.
    ASSERT_EQ(loadedSave.Positions().size(), 1u);
    EXPECT_EQ(loadedSave.Positions()[0].Id(), 7);
    EXPECT_EQ(loadedSave.Positions()[0].GetState(), PositionStateEnum::RF);
    EXPECT_EQ(loadedSave.Positions()[0].LastVersion(), 3);
    EXPECT_TRUE(loadedSave.Positions()[0].IntroWasShowed());
    ASSERT_EQ(loadedSave.RewardTracks().size(), 1u);
    EXPECT_EQ(loadedSave.RewardTracks()[0].Id(), 12);
    EXPECT_EQ(loadedSave.RewardTracks()[0].LastRewardShowTime(), ticks);

    EXPECT_EQ(Hub().UserPermission().Country, CountryType::GDPR);
    EXPECT_EQ(Hub().UserPermission().CountryCode, "d\"e\\ \u00fc' OR 1=1 --");
    EXPECT_EQ(Hub().UserPermission().TrackingEventsWasSend,
              std::vector{AnalyticsTrackingEventsEnum::FirstOpenApp});
    EXPECT_EQ(Hub().GameplaySaveReward().CurrentPointCollected, 0.1f);
    EXPECT_EQ(Hub().GameplaySaveReward().PuzzleAssembleComplete, (std::vector<int>{4, 2}));
}

// Adding does not replace an entry with the same id: both stay in the list, and the lookup returns
// the one added first.
TEST_F(PersistedRecordsTest, PositionAndTimerLookupsFindTheFirstEntryOfAnId) {
    GameSaveStorage save;
    EXPECT_EQ(save.GetPositionState(5), nullptr);
    save.AddPositionState(5, PositionStateEnum::R, 1);
    save.AddPositionState(5, PositionStateEnum::F, 2);
    ASSERT_NE(save.GetPositionState(5), nullptr);
    EXPECT_EQ(save.GetPositionState(5)->GetState(), PositionStateEnum::R);
    EXPECT_EQ(save.GetPositionState(5)->LastVersion(), 1);
    EXPECT_FALSE(save.GetPositionState(5)->IntroWasShowed());
    EXPECT_EQ(save.Positions().size(), 2u);

    EXPECT_EQ(save.GetRewardTrackData(9), nullptr);
    save.AddRewardTrack(9, 100);
    save.AddRewardTrack(9, 200);
    // The returned pointer leads into the stored list, so the change is visible through
    // RewardTracks: the first entry goes from 100 to 0 while the second keeps 200.
    save.GetRewardTrackData(9)->Update(0);
    EXPECT_EQ(save.RewardTracks()[0].LastRewardShowTime(), 0);
    EXPECT_EQ(save.RewardTracks()[1].LastRewardShowTime(), 200);
}

TEST_F(PersistedRecordsTest, RightToLeftIsTheArabicLanguageOnly) {
    const struct {
        int LanguageId;
        // Id 9 is the right-to-left language; 10 is its neighbour and -1 is the default of a fresh
        // record.
        bool Rtl;
    } cases[] = {{9, true}, {-1, false}, {0, false}, {10, false}};
    for (const auto& c : cases) {
        GameCommonSettingStorage setting;
        setting.LanguageId = c.LanguageId;
        EXPECT_EQ(setting.RTL(), c.Rtl) << c.LanguageId;
    }
}

TEST_F(PersistedRecordsTest, AStoredTextWithoutANewerFieldKeepsItsDefaultAndExtraKeysAreIgnored) {
    SetEncryption(false);
    // GDPRAccept is false by default, so reading true proves that the text was used. AdsAccept and
    // PrivacyPolicyVersion are absent and keep true and -1, and SomethingOld matches no field and
    // must pass without an error line.
    Engine::Preferences::Shared().SetString("UserPermission",
                                            R"({"GDPRAccept":true,"SomethingOld":5})");
    const std::shared_ptr<UserPermissionStorage> loaded = Load<UserPermissionStorage>();
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->GDPRAccept);
    EXPECT_TRUE(loaded->AdsAccept);
    EXPECT_EQ(loaded->PrivacyPolicyVersion, -1);
    EXPECT_TRUE(_log.Texts(Engine::LogType::Error).empty());
}

} // namespace
