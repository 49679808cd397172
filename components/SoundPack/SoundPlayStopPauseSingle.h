#pragma once

#include "app/Core/Utils/SoundDefinition.h"
#include "components/SoundPack/Engine/SoundChannelMode.h"
#include "components/SoundPack/SoundControlAbstract.h"
#include "engine/reflect/StoredName.h"

namespace Quelmar::Components {

/// Plays, stops and pauses the single sound `Sound` (name and channel) under `ChannelMode`
/// ("Quelmar.Components.SoundPlayStopPauseSingle", "SoundSingle" in the catalogue). A play
/// starts without a fade after `Delay` and sets the sound's volume to `StartVolume`.
class SoundPlayStopPauseSingle : public SoundControlAbstract {
public:
    SoundChannelMode ChannelMode = SoundChannelMode::Default;
    SoundDefinition Sound;

    static constexpr Engine::StoredName<SoundPlayStopPauseSingle> STORED_NAME{
        "Quelmar.Components.SoundPlayStopPauseSingle"};
    static void Describe(Engine::TypeBuilder<SoundPlayStopPauseSingle>& t);

protected:
    void PlaySound() override;
    void StopSound() override;
    void PauseSound() override;
};

} // namespace Quelmar::Components
