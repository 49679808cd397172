#pragma once

#include "app/Core/Storage/GameDataStorage.h"
#include "engine/reflect/StoredName.h"

namespace GameApp {

/// The record "GameAudioSetting": the audio switches in use.
class GameAudioSettingStorage : public GameDataStorage::Storage<GameAudioSettingStorage> {
public:
    static constexpr GameDataStorage::StorageIdentifier STORAGE_IDENTIFIER{"GameAudioSetting"};

    /// Music plays.
    bool Music = true;
    /// Sound effects play.
    bool Sound = true;

    static constexpr Engine::StoredName<GameAudioSettingStorage> STORED_NAME{
        "GameApp.GameAudioSettingStorage"};
    static void Describe(Engine::TypeBuilder<GameAudioSettingStorage>& t);
};

} // namespace GameApp
