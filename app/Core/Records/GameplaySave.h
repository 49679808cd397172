#pragma once

#include "app/Core/Storage/GameDataStorage.h"
#include "engine/reflect/StoredName.h"

#include <vector>

namespace GameApp {

/// Holds the gameplay records.
class GameplaySave {
public:
    /// The record "GameplaySaveReward": prize progress.
    class RewardStorage : public GameDataStorage::Storage<RewardStorage> {
    public:
        static constexpr GameDataStorage::StorageIdentifier STORAGE_IDENTIFIER{
            "GameplaySaveReward"};

        /// Prizes given so far.
        int TotalPrizeRewarded = 0;
        /// Vehicles completed from prize parts.
        int TotalCarRewarded = 0;
        /// Points collected towards the next prize.
        float CurrentPointCollected = 0;
        /// The vehicle whose parts are being collected (-1: none).
        int CurrentCarId = -1;
        /// The puzzle whose pieces are being collected.
        int CurrentPuzzleId = 0;
        /// The last vehicle part given (-1: none).
        int LastOpenedCarDetail = -1;
        /// The last puzzle piece given (-1: none).
        int LastOpenedPuzzlePart = -1;
        /// Ids of the puzzles the player assembled.
        std::vector<int> PuzzleAssembleComplete;

        static constexpr Engine::StoredName<RewardStorage> STORED_NAME{
            "GameApp.GameplaySave+RewardStorage"};
        static void Describe(Engine::TypeBuilder<RewardStorage>& t);
    };
};

} // namespace GameApp
