#pragma once

#include "app/Core/Enums/QualityType.h"
#include "app/Core/Storage/GameDataStorage.h"
#include "engine/reflect/StoredName.h"

namespace GameApp {

/// The record "GameCommonSetting": common settings.
class GameCommonSettingStorage : public GameDataStorage::Storage<GameCommonSettingStorage> {
public:
    static constexpr GameDataStorage::StorageIdentifier STORAGE_IDENTIFIER{"GameCommonSetting"};

    /// The language id that reads right to left (Arabic).
    static constexpr int RTL_LANGUAGE_ID = 9;

    /// The chosen language (-1: not chosen yet; start-up then asks for one).
    int LanguageId = -1;
    QualityType Quality = QualityType::High;
    /// Stored only; the switch in use is `GameAudioSettingStorage::Music`.
    bool Music = true;
    /// Stored only; the switch in use is `GameAudioSettingStorage::Sound`.
    bool Sound = true;

    /// Whether the chosen language reads right to left.
    bool RTL() const { return LanguageId == RTL_LANGUAGE_ID; }

    static constexpr Engine::StoredName<GameCommonSettingStorage> STORED_NAME{
        "GameApp.GameCommonSettingStorage"};
    static void Describe(Engine::TypeBuilder<GameCommonSettingStorage>& t);
};

} // namespace GameApp
