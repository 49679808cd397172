#pragma once

#include "app/Core/Storage/GameDataStorage.h"
#include "engine/reflect/TypeBuilder.h"

namespace GameApp {

/// The record "GameAudioSetting": the audio switches in use.
class GameAudioSettingStorage : public GameDataStorage::Storage<GameAudioSettingStorage> {
public:
    static constexpr GameDataStorage::StorageIdentifier STORAGE_IDENTIFIER{"GameAudioSetting"};

    /// Music plays.
    bool Music = true;
    /// Sound effects play.
    bool Sound = true;

    static void Describe(Engine::TypeBuilder<GameAudioSettingStorage>& t);
};

} // namespace GameApp
