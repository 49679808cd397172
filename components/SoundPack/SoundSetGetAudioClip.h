#pragma once

#include "components/BaseComponents/Abstraction/SetGetSoundAbstract.h"
#include "engine/reflect/StoredName.h"
#include "runtime/Utility/QuelObject.h"

namespace Quelmar::Components {

/// Sets and gets the clip of the audio source of `Sound` ("Quelmar.Components.
/// SoundSetGetAudioClip"). A set gives the source the referenced object as its clip (none when
/// the reference holds no clip, a null reference included); a get yields a reference holding the
/// source's clip directly. Without a source (the engine logs it) a set does nothing and a get
/// yields an empty reference.
class SoundSetGetAudioClip : public SetGetSoundAbstract<QuelObject> {
public:
    static constexpr Engine::StoredName<SoundSetGetAudioClip> STORED_NAME{
        "Quelmar.Components.SoundSetGetAudioClip"};
    static void Describe(Engine::TypeBuilder<SoundSetGetAudioClip>& t);

protected:
    void SetValue(PointArg<QuelObject> value) override;
    QuelObject GetValue() override;
};

} // namespace Quelmar::Components
