#pragma once

#include "app/Core/Enums/PositionStateEnum.h"
#include "app/Core/Storage/GameDataStorage.h"
#include "engine/reflect/StoredName.h"

#include <cstdint>
#include <vector>

namespace GameApp {

/// The record "GameAppSave": one-time hints, tutorials and the saved state of each catalogue
/// position.
class GameSaveStorage : public GameDataStorage::Storage<GameSaveStorage> {
public:
    static constexpr GameDataStorage::StorageIdentifier STORAGE_IDENTIFIER{"GameAppSave"};

    /// The saved state of one position (a vehicle, track or object of the catalogue).
    class PositionData {
    public:
        PositionData() = default;
        PositionData(int id, PositionStateEnum state, int version);

        int Id() const { return _id; }
        int LastVersion() const { return _lastVersion; }
        bool IntroWasShowed() const { return _intoWasShowed; }
        PositionStateEnum GetState() const { return _state; }
        void UpdateVersion(int version) { _lastVersion = version; }
        void UpdateState(PositionStateEnum state) { _state = state; }
        void UpdateIntro(bool wasShown) { _intoWasShowed = wasShown; }

        static constexpr Engine::StoredName<PositionData> STORED_NAME{
            "GameApp.GameSaveStorage+PositionData"};
        static void Describe(Engine::TypeBuilder<PositionData>& t);

    private:
        PositionStateEnum _state = PositionStateEnum::F;
        int _id = 0;
        int _lastVersion = 0;
        bool _intoWasShowed = false;
    };

    /// The ad-unlock timer of one track.
    class TrackRewardAdsTimerData {
    public:
        TrackRewardAdsTimerData() = default;
        TrackRewardAdsTimerData(int id, std::int64_t time);

        int Id() const { return _id; }
        /// The moment of the rewarded advertisement that unlocked the track, in ticks of 100 ns
        /// of local time since 0001-01-01; 0 once the unlock expired.
        std::int64_t LastRewardShowTime() const { return _lastRewardShowTime; }
        void Update(std::int64_t time) { _lastRewardShowTime = time; }

        static constexpr Engine::StoredName<TrackRewardAdsTimerData> STORED_NAME{
            "GameApp.GameSaveStorage+TrackRewardAdsTimerData"};
        static void Describe(Engine::TypeBuilder<TrackRewardAdsTimerData>& t);

    private:
        int _id = 0;
        std::int64_t _lastRewardShowTime = 0;
    };

    /// The languages window's choice not to ask again about language extensions.
    bool DontAskExtensionUpdate = false;
    bool DontShowQualityInfo = false;
    bool DontShowSoundInfo = false;
    /// The automatic window of the other-games catalogue is not shown again.
    bool DontShowAutoOTG = false;
    bool CarClickTutorialWasShowed = false;
    bool CarsSwipeTutorialWasShowed = false;
    bool BuildTutorialWasShowed = false;
    bool GasStationPistolTutorialWasShowed = false;
    bool GasStationGasolineTutorialWasShowed = false;
    bool MoveTutorialWasShowed = false;
    bool InteractiveTutorialWasShowed = false;
    /// The gas station was completed once (it may be skipped afterwards).
    bool GasStationWasShowed = false;

    const std::vector<PositionData>& Positions() const { return _positions; }
    const std::vector<TrackRewardAdsTimerData>& RewardTracks() const { return _rewardTracks; }

    /// The first entry of that id, or null. The pointer holds until the next `AddPositionState`.
    PositionData* GetPositionState(int id);
    /// Appends an entry (intro not shown); an existing entry of that id is not looked for.
    void AddPositionState(int id, PositionStateEnum state, int version);

    /// The first timer of that track, or null. The pointer holds until the next `AddRewardTrack`.
    TrackRewardAdsTimerData* GetRewardTrackData(int id);
    /// Appends a timer; an existing one of that track is not looked for.
    void AddRewardTrack(int id, std::int64_t time);

    static constexpr Engine::StoredName<GameSaveStorage> STORED_NAME{"GameApp.GameSaveStorage"};
    static void Describe(Engine::TypeBuilder<GameSaveStorage>& t);

private:
    std::vector<PositionData> _positions;
    std::vector<TrackRewardAdsTimerData> _rewardTracks;
};

} // namespace GameApp
