#pragma once

#include "components/SoundPack/Engine/SoundGroupDefinition.h"
#include "components/SoundPack/Engine/SoundGroupPlayMode.h"
#include "components/SoundPack/SoundControlAbstract.h"
#include "engine/reflect/StoredName.h"

namespace Quelmar::Components {

/// Plays, stops and pauses one sound of the group `Sound` picked by `PlayMode`
/// ("Quelmar.Components.SoundPlayStopPauseGroup", "SoundGroup" in the catalogue). A play sets
/// the picked source's volume to `StartVolume`; `Delay` holds back its end report.
class SoundPlayStopPauseGroup : public SoundControlAbstract {
public:
    SoundGroupPlayMode PlayMode = SoundGroupPlayMode::Random;
    SoundGroupDefinition Sound;

    static constexpr Engine::StoredName<SoundPlayStopPauseGroup> STORED_NAME{
        "Quelmar.Components.SoundPlayStopPauseGroup"};
    static void Describe(Engine::TypeBuilder<SoundPlayStopPauseGroup>& t);

protected:
    void PlaySound() override;
    void StopSound() override;
    void PauseSound() override;
};

} // namespace Quelmar::Components
