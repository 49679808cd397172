#pragma once

#include "components/BaseComponents/Abstraction/SetGetSoundAbstract.h"
#include "engine/reflect/StoredName.h"

namespace Quelmar::Components {

/// Sets and gets the volume of `Sound` ("Quelmar.Components.SoundSetGetVolume"); with an empty
/// `Sound.Name`, of the current source of the group named by `Sound.Channel`. What the engine
/// answers for an unknown sound or group (-1 on a get) passes through.
class SoundSetGetVolume : public SetGetSoundAbstract<float> {
public:
    static constexpr Engine::StoredName<SoundSetGetVolume> STORED_NAME{
        "Quelmar.Components.SoundSetGetVolume"};
    static void Describe(Engine::TypeBuilder<SoundSetGetVolume>& t);

protected:
    void SetValue(float value) override;
    float GetValue() override;
};

} // namespace Quelmar::Components
