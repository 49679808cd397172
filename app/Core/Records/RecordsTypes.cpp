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
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"

namespace GameApp {

namespace {
constexpr const char* LIBRARY = "Game";
}

void RegisterRecordsTypes(Engine::TypeRegistry& registry) {
    registry.Register<PositionStateEnum>(LIBRARY, "GameApp.PositionStateEnum",
                                         [](Engine::TypeBuilder<PositionStateEnum>& t) {
                                             t.Member("F", PositionStateEnum::F);
                                             t.Member("R", PositionStateEnum::R);
                                             t.Member("RF", PositionStateEnum::RF);
                                             t.Member("N", PositionStateEnum::N);
                                         });
    registry.Register<CountryType>(LIBRARY, "GameApp.CountryType",
                                   [](Engine::TypeBuilder<CountryType>& t) {
                                       t.Member("GDPR", CountryType::GDPR);
                                       t.Member("COPPA", CountryType::COPPA);
                                       t.Member("OTHER", CountryType::OTHER);
                                       t.Member("UNDEFINED", CountryType::UNDEFINED);
                                   });
    registry.Register<QualityType>(LIBRARY, "GameApp.QualityType",
                                   [](Engine::TypeBuilder<QualityType>& t) {
                                       t.Member("Low", QualityType::Low);
                                       t.Member("Medium", QualityType::Medium);
                                       t.Member("High", QualityType::High);
                                   });
    registry.Register<AndroidPermission>(
        LIBRARY, "GameApp.AndroidPermission", [](Engine::TypeBuilder<AndroidPermission>& t) {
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
    registry.Register<GameSaveStorage::PositionData>(LIBRARY,
                                                     "GameApp.GameSaveStorage+PositionData");
    registry.Register<GameSaveStorage::TrackRewardAdsTimerData>(
        LIBRARY, "GameApp.GameSaveStorage+TrackRewardAdsTimerData");
    registry.Register<GameSaveStorage>(LIBRARY, "GameApp.GameSaveStorage");
    registry.Register<GameplaySave::RewardStorage>(LIBRARY, "GameApp.GameplaySave+RewardStorage");
    registry.Register<GameStatisticStorage>(LIBRARY, "GameApp.GameStatisticStorage");
    registry.Register<UserPermissionStorage>(LIBRARY, "GameApp.UserPermissionStorage");
    registry.Register<GameCommonSettingStorage>(LIBRARY, "GameApp.GameCommonSettingStorage");
    registry.Register<GameAudioSettingStorage>(LIBRARY, "GameApp.GameAudioSettingStorage");
}

} // namespace GameApp
