/*
 * Exercises two in-memory stores. The first keeps a list of permission states and answers whether
 * the start may go on, logging what stands in the way. The second takes over a car's content and
 * the chosen track in SetCurrentGameplayData and gives up part of it in Reset. Log lines are
 * compared as whole strings, so their wording is part of what is checked.
 */
#include "app/Core/Records/CommonInternalStorage.h"
#include "app/Core/Records/GameplayInternalStorage.h"
#include "engine/assets/TextAsset.h"
#include "engine/log/Debug.h"

#include <string>

#include <gtest/gtest.h>

namespace GameApp {
// Stand-ins for the gameplay's content types, which the store only points to.
class CarBuildingData {};
class CarGameplayData {};
class Setting {};
} // namespace GameApp

namespace {

using namespace GameApp;

TEST(CommonInternalStorage, ARequiredRefusedPermissionIsLoggedOnceAndRefusesTheStart) {
    Engine::LogCapture log;
    CommonInternalStorage store;
    EXPECT_TRUE(store.RequiredPermissionAccept()); // an empty list passes

    store.PermissionStates.emplace_back(AndroidPermission::INTERNET, true, true);
    // The first flag says whether the permission is required, the second whether it was accepted.
    // This one is optional and refused, so it neither blocks the start nor writes a line.
    store.PermissionStates.emplace_back(AndroidPermission::RECORD_AUDIO, false, false);
    EXPECT_TRUE(store.RequiredPermissionAccept());
    EXPECT_TRUE(log.Texts().empty());

    // Two required permissions are refused, but the check stops at the first: READ_PHONE_STATE is
    // logged and ACCESS_WIFI_STATE is not.
    store.PermissionStates.emplace_back(AndroidPermission::READ_PHONE_STATE, true, false);
    store.PermissionStates.emplace_back(AndroidPermission::ACCESS_WIFI_STATE, true, false);
    EXPECT_FALSE(store.RequiredPermissionAccept());
    EXPECT_EQ(log.Texts(), std::vector<std::string>{
                               "[GameApp]: required permission [READ_PHONE_STATE] not allowed"});
}

TEST(CommonInternalStorage, TheIndexerGivesTheFirstEntrysStateAndTrueWithALogForNone) {
    Engine::LogCapture log;
    CommonInternalStorage store;
    store.PermissionStates.emplace_back(AndroidPermission::RECORD_AUDIO, false, false);
    // The same permission again with the opposite state; the indexer answers false from the first
    // entry, so the order of the list decides.
    store.PermissionStates.emplace_back(AndroidPermission::RECORD_AUDIO, false, true);
    EXPECT_FALSE(store[AndroidPermission::RECORD_AUDIO]);
    EXPECT_TRUE(log.Texts().empty());

    // A permission that is not in the list counts as granted, and the log line is the only sign of
    // the gap.
    EXPECT_TRUE(store[AndroidPermission::ACCESS_FINE_LOCATION]);
    EXPECT_EQ(log.Texts(),
              std::vector<std::string>{"[GameApp.CommonInternalStorage]: android permission not "
                                       "found [ACCESS_FINE_LOCATION]"});
}

// The members the store reads of a vehicle's content record.
struct FakeCar {
    int Id = 4;
    Engine::Ref<Engine::SceneObject> IntroTemplate;
    Engine::Vector3 IntroPreviewPosition{1, 2, 3};
    // The first letter of this name, as of СarGameplayTemplate below, is a Cyrillic letter that
    // looks like a Latin C. The store reads these members by name, so the spelling must match
    // exactly.
    Engine::Ref<Engine::SceneObject> СarBuildingTemplate;
    CarBuildingData* BuildingData = nullptr;
    Setting* BuildingSetting = nullptr;
    Engine::Ref<Engine::SceneObject> СarGameplayTemplate;
    CarGameplayData* GameplayData = nullptr;
    Setting* GameplaySetting = nullptr;
    const Engine::TextAsset* GameplayLogic = nullptr;
};

TEST(GameplayInternalStorage, ADriveIsHandedOverAndResetKeepsWhatTheSceneStillReads) {
    // The store keeps the addresses of these objects, so they are declared before it and outlive
    // it.
    CarBuildingData building;
    CarGameplayData gameplay;
    Setting buildingSetting;
    Setting gameplaySetting;
    const Engine::TextAsset logic("Logic", "graph");
    FakeCar car;
    car.BuildingData = &building;
    car.BuildingSetting = &buildingSetting;
    car.GameplayData = &gameplay;
    car.GameplaySetting = &gameplaySetting;
    car.GameplayLogic = &logic;

    GameplayInternalStorage store;
    std::vector<GameplayInternalStorage::Interactive> interactives;
    interactives.emplace_back(nullptr, 2, Engine::Value(5));
    // false becomes SkipCharging, 11 the track and 1 the way. The null track blocks and the null
    // localization matter only by their number, 2 and 1, which is checked after Reset.
    store.SetCurrentGameplayData(car, false, 11, 1, nullptr, {nullptr, nullptr}, interactives, {},
                                 {nullptr});
    EXPECT_EQ(store.CarId, 4);
    EXPECT_EQ(store.TrackId, 11);
    EXPECT_EQ(store.WayId, 1);
    EXPECT_FALSE(store.SkipCharging);
    EXPECT_EQ(store.BuildingData, &building);
    // The asset's text is held as bytes, one for each letter of "graph".
    EXPECT_EQ(store.GameplayLogic, (std::vector<std::uint8_t>{'g', 'r', 'a', 'p', 'h'}));
    EXPECT_EQ(store.Interactives.size(), 1u);

    store.Reset();
    EXPECT_EQ(store.BuildingData, nullptr);
    EXPECT_EQ(store.BuildingSetting, nullptr);
    EXPECT_EQ(store.GameplaySetting, nullptr);
    EXPECT_FALSE(store.GameplayLogic.has_value());
    EXPECT_TRUE(store.Interactives.empty());
    // Kept for the rest of the drive.
    EXPECT_EQ(store.GameplayData, &gameplay);
    EXPECT_EQ(store.TrackBlocks.size(), 2u);
    EXPECT_EQ(store.Localizations.size(), 1u);
    EXPECT_EQ(store.CarId, 4);
    EXPECT_EQ(store.IntroPreviewPosition.y, 2);
}

TEST(GameplayInternalStorage, AssemblyOnlyHasNoTrackAndSkipsTheGasStation) {
    FakeCar car; // no logic graph
    GameplayInternalStorage store;
    // Leftovers of an earlier drive: the short overload must clear the logic value and the 3 track
    // blocks, not just leave them alone.
    store.GameplayLogic.emplace();
    store.TrackBlocks.resize(3);
    store.SetCurrentGameplayData(car, {}, {});
    EXPECT_EQ(store.TrackId, -1);
    EXPECT_EQ(store.WayId, -1);
    EXPECT_TRUE(store.SkipCharging);
    EXPECT_TRUE(store.TrackBlocks.empty());
    EXPECT_FALSE(store.GameplayLogic.has_value());
}

} // namespace
