/*
 * Lists the stored fields of five records that need no code beyond their description. Each
 * `Describe` pairs a field's stored name with a pointer to the member, so reading and writing
 * share one list. A field added to a header is not described until it gets a line here as well.
 */
#include "app/Core/Records/GameAudioSettingStorage.h"
#include "app/Core/Records/GameCommonSettingStorage.h"
#include "app/Core/Records/GameStatisticStorage.h"
#include "app/Core/Records/GameplaySave.h"
#include "app/Core/Records/UserPermissionStorage.h"
#include "engine/describe/TypeBuilder.h"

// The descriptions of the small records: their fields in declaration order, which is the order
// of their JSON keys.

namespace GameApp {

// The fields are public, so they need neither the access mark nor the `Serialize()` call that the
// private members of `GameSaveStorage` carry.
void GameplaySave::RewardStorage::Describe(Engine::TypeBuilder<RewardStorage>& t) {
    t.Field("TotalPrizeRewarded", &RewardStorage::TotalPrizeRewarded);
    t.Field("TotalCarRewarded", &RewardStorage::TotalCarRewarded);
    t.Field("CurrentPointCollected", &RewardStorage::CurrentPointCollected);
    t.Field("CurrentCarId", &RewardStorage::CurrentCarId);
    // Its default is 0, unlike the neighbouring ids, where -1 stands for none; 0 alone therefore
    // does not show that a puzzle was chosen.
    t.Field("CurrentPuzzleId", &RewardStorage::CurrentPuzzleId);
    t.Field("LastOpenedCarDetail", &RewardStorage::LastOpenedCarDetail);
    t.Field("LastOpenedPuzzlePart", &RewardStorage::LastOpenedPuzzlePart);
    t.Field("PuzzleAssembleComplete", &RewardStorage::PuzzleAssembleComplete);
}

void GameStatisticStorage::Describe(Engine::TypeBuilder<GameStatisticStorage>& t) {
    t.Field("RateWasShowAndClosed", &GameStatisticStorage::RateWasShowAndClosed);
    // A list of plain integers, so no entry class has to be registered for it.
    t.Field("PlayedCars", &GameStatisticStorage::PlayedCars);
    t.Field("AppLaunchCount", &GameStatisticStorage::AppLaunchCount);
    t.Field("PlayedTime", &GameStatisticStorage::PlayedTime);
}

void UserPermissionStorage::Describe(Engine::TypeBuilder<UserPermissionStorage>& t) {
    t.Field("DontAskUseMobile", &UserPermissionStorage::DontAskUseMobile);
    t.Field("AdsAccept", &UserPermissionStorage::AdsAccept);
    t.Field("GDPRAccept", &UserPermissionStorage::GDPRAccept);
    t.Field("AgeActive", &UserPermissionStorage::AgeActive);
    t.Field("CountryDetectActive", &UserPermissionStorage::CountryDetectActive);
    t.Field("GlobalDisablingDataCollection", &UserPermissionStorage::GlobalDisablingDataCollection);
    // An enumeration field; `RegisterRecordsTypes` registers `CountryType` before this record.
    t.Field("Country", &UserPermissionStorage::Country);
    t.Field("CountryCode", &UserPermissionStorage::CountryCode);
    t.Field("PrivacyPolicyVersion", &UserPermissionStorage::PrivacyPolicyVersion);
    t.Field("RateDenied", &UserPermissionStorage::RateDenied);
    t.Field("NativeShareWasShow", &UserPermissionStorage::NativeShareWasShow);
    t.Field("TrackingEventsWasSend", &UserPermissionStorage::TrackingEventsWasSend);
}

void GameCommonSettingStorage::Describe(Engine::TypeBuilder<GameCommonSettingStorage>& t) {
    t.Field("LanguageId", &GameCommonSettingStorage::LanguageId);
    // Also an enumeration, `QualityType`, registered the same way.
    t.Field("Quality", &GameCommonSettingStorage::Quality);
    t.Field("Music", &GameCommonSettingStorage::Music);
    t.Field("Sound", &GameCommonSettingStorage::Sound);
}

// Shares the names `Music` and `Sound` with `GameCommonSettingStorage`, but the two records have
// separate identifiers and members, so changing one leaves the other as it was.
void GameAudioSettingStorage::Describe(Engine::TypeBuilder<GameAudioSettingStorage>& t) {
    t.Field("Music", &GameAudioSettingStorage::Music);
    t.Field("Sound", &GameAudioSettingStorage::Sound);
}

} // namespace GameApp
