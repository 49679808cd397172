/*
 * Puts most of a drive's hand-over data back to its empty state once the gameplay scene has taken
 * it.
 */
#include "app/Core/Records/GameplayInternalStorage.h"

namespace GameApp {

void GameplayInternalStorage::Reset() {
    IntroTemplate = nullptr;
    СarBuildingTemplate = nullptr;
    BuildingData = nullptr;
    BuildingSetting = nullptr;
    СarGameplayTemplate = nullptr;
    GameplaySetting = nullptr;
    // No value means no graph; an empty text asset gives an engaged, empty vector instead.
    GameplayLogic.reset();
    TrackBase = nullptr;
    Interactives.clear();
    Weather = WeatherData{};
}

} // namespace GameApp
