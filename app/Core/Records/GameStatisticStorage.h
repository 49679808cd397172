#pragma once

#include "app/Core/Storage/GameDataStorage.h"
#include "engine/reflect/StoredName.h"

#include <vector>

namespace GameApp {

/// The record "GameStatistic": usage counters.
class GameStatisticStorage : public GameDataStorage::Storage<GameStatisticStorage> {
public:
    static constexpr GameDataStorage::StorageIdentifier STORAGE_IDENTIFIER{"GameStatistic"};

    /// The rating prompt was shown and closed.
    bool RateWasShowAndClosed = false;
    /// Ids of the vehicles driven at least once, each once.
    std::vector<int> PlayedCars;
    /// Launches counted by the application shell (a restart of the flow takes one back).
    int AppLaunchCount = 0;
    /// Total seconds spent in drives.
    float PlayedTime = 0;

    static constexpr Engine::StoredName<GameStatisticStorage> STORED_NAME{
        "GameApp.GameStatisticStorage"};
    static void Describe(Engine::TypeBuilder<GameStatisticStorage>& t);
};

} // namespace GameApp
