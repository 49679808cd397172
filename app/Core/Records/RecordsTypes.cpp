/*
 * Registers the stored records and their enumerations with the engine's type registry, all under
 * the game library's name. The enumerations come first, then the two entry classes of the save
 * record, then the records themselves, so that a type stands in the registry before the records
 * shown here that use it. A new record needs its own line here in addition to its `Describe`.
 */
#include "app/Core/Records/RecordsTypes.h"

#include "app/Core/Enums/AndroidPermission.h"
#include "app/Core/Enums/CountryType.h"
#include "app/Core/Enums/PositionStateEnum.h"
#include "app/Core/Enums/QualityType.h"
#include "app/Core/Records/GameAudioSettingStorage.h"
#include "app/Core/Records/GameCommonSettingStorage.h"
#include "app/Core/Records/GameSaveStorage.h"
#include "app/Core/Records/GameStatisticStorage.h"
#include "app/Core/Records/GameplaySave.h"
#include "app/Core/Records/UserPermissionStorage.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/Utility/LibraryNames.h"

namespace GameApp {

void RegisterRecordsTypes(Engine::TypeRegistry& registry) {
    // An enumeration cannot carry static members, so its stored name and its description are
    // passed in here; the classes further down hold both themselves, as `STORED_NAME` and
    // `Describe`.
    registry.Register<PositionStateEnum>(Quelmar::GAME_LIBRARY_STR, "GameApp.PositionStateEnum",
                                         [](Engine::TypeBuilder<PositionStateEnum>& t) {
                                             // Each member ties a text name to its enumerator. A
                                             // new enumerator needs a line here too, or the
                                             // registry has no name for it.
                                             t.Member("F", PositionStateEnum::F);
                                             t.Member("R", PositionStateEnum::R);
                                             t.Member("RF", PositionStateEnum::RF);
                                             t.Member("N", PositionStateEnum::N);
                                         });
    // Used by `UserPermissionStorage::Country`, whose default is `UNDEFINED`, so that member has
    // to be listed along with the real regimes.
    registry.Register<CountryType>(Quelmar::GAME_LIBRARY_STR, "GameApp.CountryType",
                                   [](Engine::TypeBuilder<CountryType>& t) {
                                       t.Member("GDPR", CountryType::GDPR);
                                       t.Member("COPPA", CountryType::COPPA);
                                       t.Member("OTHER", CountryType::OTHER);
                                       t.Member("UNDEFINED", CountryType::UNDEFINED);
                                   });
    // Used by `GameCommonSettingStorage::Quality`.
    registry.Register<QualityType>(Quelmar::GAME_LIBRARY_STR, "GameApp.QualityType",
                                   [](Engine::TypeBuilder<QualityType>& t) {
                                       t.Member("Low", QualityType::Low);
                                       t.Member("Medium", QualityType::Medium);
                                       t.Member("High", QualityType::High);
                                   });
    // None of the records registered below has a field of this type; it appears in
    // `PermissionData`, which lives in memory only. The names match those `ToString` gives for the
    // logs, but the two lists are separate and must be extended together.
    registry.Register<AndroidPermission>(
        Quelmar::GAME_LIBRARY_STR, "GameApp.AndroidPermission",
        [](Engine::TypeBuilder<AndroidPermission>& t) {
            t.Member("INTERNET", AndroidPermission::INTERNET);
            t.Member("ACCESS_NETWORK_STATE", AndroidPermission::ACCESS_NETWORK_STATE);
            t.Member("READ_EXTERNAL_STORAGE", AndroidPermission::READ_EXTERNAL_STORAGE);
            t.Member("WRITE_EXTERNAL_STORAGE", AndroidPermission::WRITE_EXTERNAL_STORAGE);
            t.Member("READ_PHONE_STATE", AndroidPermission::READ_PHONE_STATE);
            t.Member("ACCESS_FINE_LOCATION", AndroidPermission::ACCESS_FINE_LOCATION);
            t.Member("ACCESS_COARSE_LOCATION", AndroidPermission::ACCESS_COARSE_LOCATION);
            t.Member("RECORD_AUDIO", AndroidPermission::RECORD_AUDIO);
            t.Member("ACCESS_WIFI_STATE", AndroidPermission::ACCESS_WIFI_STATE);
        });
    // Entry classes before the records that list them.
    registry.Register<GameSaveStorage::PositionData>(Quelmar::GAME_LIBRARY_STR);
    registry.Register<GameSaveStorage::TrackRewardAdsTimerData>(Quelmar::GAME_LIBRARY_STR);
    // Its `_positions` and `_rewardTracks` are vectors of the two classes registered just above.
    registry.Register<GameSaveStorage>(Quelmar::GAME_LIBRARY_STR);
    // Only the nested record is registered; `GameplaySave` around it has no data of its own.
    registry.Register<GameplaySave::RewardStorage>(Quelmar::GAME_LIBRARY_STR);
    registry.Register<GameStatisticStorage>(Quelmar::GAME_LIBRARY_STR);
    registry.Register<UserPermissionStorage>(Quelmar::GAME_LIBRARY_STR);
    registry.Register<GameCommonSettingStorage>(Quelmar::GAME_LIBRARY_STR);
    registry.Register<GameAudioSettingStorage>(Quelmar::GAME_LIBRARY_STR);
}

} // namespace GameApp
