/*
 * Keeps per-id progress in two unsorted lists, one for catalogue positions and one for track
 * timers, and describes them for storage. Callers look an id up first, then either change the
 * found entry in place through the returned pointer or append a new one. The entry classes
 * describe their own fields, and the record describes the lists that hold them.
 */
#include "app/Core/Records/GameSaveStorage.h"

#include "engine/describe/TypeBuilder.h"
#include "engine/reflect/MemberAccess.h"

#include <algorithm>

namespace GameApp {

using Engine::MemberAccess;

// `_intoWasShowed` is not set here and keeps its in-class default of false.
GameSaveStorage::PositionData::PositionData(int id, PositionStateEnum state, int version)
    : _state(state)
    , _id(id)
    , _lastVersion(version) {}

void GameSaveStorage::PositionData::Describe(Engine::TypeBuilder<PositionData>& t) {
    t.Field("_state", &PositionData::_state, MemberAccess::Private).Serialize();
    t.Field("_id", &PositionData::_id, MemberAccess::Private).Serialize();
    t.Field("_lastVersion", &PositionData::_lastVersion, MemberAccess::Private).Serialize();
    // The text is the stored name and matches the member's spelling; a save written under one
    // spelling would not match another.
    t.Field("_intoWasShowed", &PositionData::_intoWasShowed, MemberAccess::Private).Serialize();
}

GameSaveStorage::TrackRewardAdsTimerData::TrackRewardAdsTimerData(int id, std::int64_t time)
    : _id(id)
    , _lastRewardShowTime(time) {}

void GameSaveStorage::TrackRewardAdsTimerData::Describe(
    Engine::TypeBuilder<TrackRewardAdsTimerData>& t) {
    t.Field("_id", &TrackRewardAdsTimerData::_id, MemberAccess::Private).Serialize();
    t.Field("_lastRewardShowTime", &TrackRewardAdsTimerData::_lastRewardShowTime,
            MemberAccess::Private)
        .Serialize();
}

GameSaveStorage::PositionData* GameSaveStorage::GetPositionState(int id) {
    const auto found = std::find_if(_positions.begin(), _positions.end(),
                                    [id](const PositionData& entry) { return entry.Id() == id; });
    // Points into the vector itself, so `UpdateState` or `UpdateVersion` on the result changes the
    // record directly, with no write-back step.
    return found != _positions.end() ? &*found : nullptr;
}

// Call it only after `GetPositionState` gave null. With an entry for id 7 at version 1, adding id
// 7 at version 2 leaves both in the list, and lookups still return version 1.
void GameSaveStorage::AddPositionState(int id, PositionStateEnum state, int version) {
    _positions.emplace_back(id, state, version);
}

GameSaveStorage::TrackRewardAdsTimerData* GameSaveStorage::GetRewardTrackData(int id) {
    const auto found =
        std::find_if(_rewardTracks.begin(), _rewardTracks.end(),
                     [id](const TrackRewardAdsTimerData& entry) { return entry.Id() == id; });
    return found != _rewardTracks.end() ? &*found : nullptr;
}

void GameSaveStorage::AddRewardTrack(int id, std::int64_t time) {
    // Growing the vector may move its elements, which ends the validity of pointers from
    // `GetRewardTrackData`.
    _rewardTracks.emplace_back(id, time);
}

void GameSaveStorage::Describe(Engine::TypeBuilder<GameSaveStorage>& t) {
    t.Field("DontAskExtensionUpdate", &GameSaveStorage::DontAskExtensionUpdate);
    t.Field("DontShowQualityInfo", &GameSaveStorage::DontShowQualityInfo);
    t.Field("DontShowSoundInfo", &GameSaveStorage::DontShowSoundInfo);
    t.Field("DontShowAutoOTG", &GameSaveStorage::DontShowAutoOTG);
    t.Field("CarClickTutorialWasShowed", &GameSaveStorage::CarClickTutorialWasShowed);
    t.Field("CarsSwipeTutorialWasShowed", &GameSaveStorage::CarsSwipeTutorialWasShowed);
    t.Field("BuildTutorialWasShowed", &GameSaveStorage::BuildTutorialWasShowed);
    t.Field("GasStationPistolTutorialWasShowed",
            &GameSaveStorage::GasStationPistolTutorialWasShowed);
    t.Field("GasStationGasolineTutorialWasShowed",
            &GameSaveStorage::GasStationGasolineTutorialWasShowed);
    t.Field("MoveTutorialWasShowed", &GameSaveStorage::MoveTutorialWasShowed);
    t.Field("InteractiveTutorialWasShowed", &GameSaveStorage::InteractiveTutorialWasShowed);
    t.Field("GasStationWasShowed", &GameSaveStorage::GasStationWasShowed);
    // Private members are marked for storage with `Serialize()`, unlike the public fields above.
    t.Field("_positions", &GameSaveStorage::_positions, MemberAccess::Private).Serialize();
    t.Field("_rewardTracks", &GameSaveStorage::_rewardTracks, MemberAccess::Private).Serialize();
}

} // namespace GameApp
