#pragma once

#include "app/Core/Utils/SoundDefinition.h"
#include "components/LocalizationPack/Engine/LocalizedResourceDefinition.h"
#include "engine/reflect/StoredName.h"
#include "engine/reflect/Value.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/OutputPoint.h"
#include "runtime/Utility/IDisposable.h"

namespace Quelmar::Components {

/// Gives the audio source of `_sound` the pushed clip, then executes `Changed`
/// ("Quelmar.Components.LocalizeAudioComponent", "LocalizeAudio" in the catalogue). Without a
/// source (the sound engine logs it) nothing further happens.
///
/// Subscribed in the construction hook when `_localizationParameter.IsUsed`; called on every push
/// of the tag's resource (not at subscription: until the first push the object keeps what the scene
/// gave it); disposal withdraws the subscription.
class LocalizeAudioComponent : public LogicComponent, public IDisposable {
public:
    OUTPUT_POINT<> Changed;

    void Constructor() override;
    void Dispose() override;

    static constexpr Engine::StoredName<LocalizeAudioComponent> STORED_NAME{
        "Quelmar.Components.LocalizeAudioComponent"};
    static void Describe(Engine::TypeBuilder<LocalizeAudioComponent>& t);

private:
    SoundDefinition _sound;
    LocalizedResourceDefinition _localizationParameter{LocalizationResourceType::Audio};

    void OnLocalizeValueChanged(const Engine::Value& value);
};

} // namespace Quelmar::Components
