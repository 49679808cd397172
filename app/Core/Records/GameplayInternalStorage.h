#pragma once

#include "engine/assets/AudioClip.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/reflect/Value.h"

#include <cstdint>
#include <optional>
#include <tuple>
#include <vector>

namespace GameApp {

// Content types of the gameplay and the settings, held by reference only (never owned: the
// content they come from outlives the drive).
class CarBuildingData;
class CarGameplayData;
class Setting;
class LocalizationData;

/// The hand-over from the play screen to the gameplay scene: what one drive is made of. The play
/// screen sets it, the gameplay scene takes the references and calls `Reset`.
class GameplayInternalStorage {
public:
    /// One interactive stop: its object, the index of its track block and its data (the
    /// vehicle's `CarGameplayData::InteractiveData`, held as a value).
    using Interactive = std::tuple<Engine::Ref<Engine::SceneObject>, int, Engine::Value>;
    /// The weather's two objects and its ambient sound.
    using WeatherData =
        std::tuple<Engine::Ref<Engine::SceneObject>, Engine::Ref<Engine::SceneObject>,
                   Engine::Ref<Engine::AudioClip>>;

    int CarId = 0;
    /// -1: assembly only.
    int TrackId = 0;
    bool SkipCharging = false;
    Engine::Ref<Engine::SceneObject> IntroTemplate;
    Engine::Vector3 IntroPreviewPosition{};
    float TimeForShowPreview = 0;
    Engine::Ref<Engine::SceneObject> СarBuildingTemplate;
    CarBuildingData* BuildingData = nullptr;
    Setting* BuildingSetting = nullptr;
    Engine::Ref<Engine::SceneObject> СarGameplayTemplate;
    CarGameplayData* GameplayData = nullptr;
    Setting* GameplaySetting = nullptr;
    /// The vehicle's stored logic graph, or nothing.
    std::optional<std::vector<std::uint8_t>> GameplayLogic;
    Engine::Ref<Engine::SceneObject> TrackBase;
    /// The track's blocks in order; empty for assembly only.
    std::vector<Engine::Ref<Engine::SceneObject>> TrackBlocks;
    /// -1: assembly only.
    int WayId = 0;
    std::vector<Interactive> Interactives;
    WeatherData Weather;
    std::vector<LocalizationData*> Localizations;

    /// A drive of `car` (the vehicle's content record) on a track. `car` gives the id, the
    /// templates, data and settings of assembly and driving, the intro and the logic graph (a
    /// text asset, or none).
    template <class TCarData>
    void SetCurrentGameplayData(const TCarData& car, bool skipCharging, int trackId, int wayId,
                                Engine::Ref<Engine::SceneObject> trackBase,
                                std::vector<Engine::Ref<Engine::SceneObject>> blocks,
                                std::vector<Interactive> interactives, WeatherData weather,
                                std::vector<LocalizationData*> localizations);

    /// Assembly only: as above with track and way -1, the gas station skipped and no track.
    template <class TCarData>
    void SetCurrentGameplayData(const TCarData& car, std::vector<Interactive> interactives,
                                std::vector<LocalizationData*> localizations);

    /// Empties the templates, assembly data, settings, logic graph, track base, interactive stops
    /// and weather; the ids, `SkipCharging`, the preview position, `GameplayData`, `TrackBlocks`
    /// and `Localizations` keep their values.
    void Reset();

private:
    template <class TCarData>
    void SetFromCar(const TCarData& car);
};

template <class TCarData>
void GameplayInternalStorage::SetFromCar(const TCarData& car) {
    CarId = car.Id;
    IntroTemplate = car.IntroTemplate;
    IntroPreviewPosition = car.IntroPreviewPosition;
    СarBuildingTemplate = car.СarBuildingTemplate;
    BuildingData = car.BuildingData;
    BuildingSetting = car.BuildingSetting;
    СarGameplayTemplate = car.СarGameplayTemplate;
    GameplayData = car.GameplayData;
    GameplaySetting = car.GameplaySetting;
    if (car.GameplayLogic) {
        const std::string& text = car.GameplayLogic->GetText();
        GameplayLogic.emplace(text.begin(), text.end());
    } else {
        GameplayLogic.reset();
    }
}

template <class TCarData>
void GameplayInternalStorage::SetCurrentGameplayData(
    const TCarData& car, bool skipCharging, int trackId, int wayId,
    Engine::Ref<Engine::SceneObject> trackBase,
    std::vector<Engine::Ref<Engine::SceneObject>> blocks, std::vector<Interactive> interactives,
    WeatherData weather, std::vector<LocalizationData*> localizations) {
    SetFromCar(car);
    SkipCharging = skipCharging;
    TrackId = trackId;
    WayId = wayId;
    TrackBase = trackBase;
    TrackBlocks = std::move(blocks);
    Interactives = std::move(interactives);
    Weather = std::move(weather);
    Localizations = std::move(localizations);
}

template <class TCarData>
void GameplayInternalStorage::SetCurrentGameplayData(const TCarData& car,
                                                     std::vector<Interactive> interactives,
                                                     std::vector<LocalizationData*> localizations) {
    SetCurrentGameplayData(car, true, -1, -1, nullptr, {}, std::move(interactives), WeatherData{},
                           std::move(localizations));
}

} // namespace GameApp
