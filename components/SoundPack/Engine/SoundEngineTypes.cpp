/*
 * Enters the sound engine, its enums and its stored records in the type registry, all under the
 * same components library. An enum has no class body to hold a description, so each is passed with
 * a name and a lambda that lists its enumerators. The classes are passed with the library alone;
 * `SoundEngine` and `SoundGroupDefinition`, for instance, carry their own `STORED_NAME` and
 * `Describe`. The interface the records implement is registered ahead of them.
 */
#include "components/SoundPack/Engine/SoundEngineTypes.h"

#include "app/Core/Utils/SoundDefinition.h"
#include "components/BaseComponents/CommonDefinition/CommonDefinitionTypes.h"
#include "components/SoundPack/Engine/ChannelDefinition.h"
#include "components/SoundPack/Engine/SnapshotByChannel.h"
#include "components/SoundPack/Engine/SnapshotMixerType.h"
#include "components/SoundPack/Engine/SoundChannelMode.h"
#include "components/SoundPack/Engine/SoundEngine.h"
#include "components/SoundPack/Engine/SoundGroupDefinition.h"
#include "components/SoundPack/Engine/SoundGroupPlayMode.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/Utility/LibraryNames.h"

namespace Quelmar {

void RegisterSoundEngineTypes(Engine::TypeRegistry& registry) {
    registry.Register<SoundChannelMode>(
        COMPONENTS_LIBRARY_STR, "Quelmar.SoundChannelMode",
        [](Engine::TypeBuilder<SoundChannelMode>& t) {
            // The strings stand apart from the C++ identifiers: renaming an enumerator in code
            // leaves its registered name unchanged until the string is edited too.
            t.Member("Default", SoundChannelMode::Default);
            t.Member("ForbiddenMultiplyBySound", SoundChannelMode::ForbiddenMultiplyBySound);
            t.Member("ForbiddenAnyMultiply", SoundChannelMode::ForbiddenAnyMultiply);
            t.Member("InterruptAnySound", SoundChannelMode::InterruptAnySound);
        });
    registry.Register<SoundGroupPlayMode>(COMPONENTS_LIBRARY_STR, "Quelmar.SoundGroupPlayMode",
                                          [](Engine::TypeBuilder<SoundGroupPlayMode>& t) {
                                              // Each string is tied to the enumerator's own value,
                                              // so "Sequentially" goes with 2 because the enum
                                              // says so, not because it comes third.
                                              t.Member("Random", SoundGroupPlayMode::Random);
                                              t.Member("Shuffle", SoundGroupPlayMode::Shuffle);
                                              t.Member("Sequentially",
                                                       SoundGroupPlayMode::Sequentially);
                                          });
    registry.Register<SnapshotMixerType>(
        COMPONENTS_LIBRARY_STR, "Quelmar.SnapshotMixerType",
        [](Engine::TypeBuilder<SnapshotMixerType>& t) {
            // Nothing derives this list from the enum, so an enumerator added to
            // `SnapshotMixerType` needs its own line here to be described.
            t.Member("AudioUnmute", SnapshotMixerType::AudioUnmute);
            t.Member("AudioMute", SnapshotMixerType::AudioMute);
            t.Member("MusicLow", SnapshotMixerType::MusicLow);
            t.Member("MusicLowInInteractive", SnapshotMixerType::MusicLowInInteractive);
            t.Member("SoundMuteMusicUnmute", SnapshotMixerType::SoundMuteMusicUnmute);
            t.Member("SoundUnmuteMusicMute", SnapshotMixerType::SoundUnmuteMusicMute);
        });
    Components::RegisterWrapperDataType(registry); // the records implement it
    registry.Register<SoundDefinition>(COMPONENTS_LIBRARY_STR);
    registry.Register<ChannelDefinition>(COMPONENTS_LIBRARY_STR);
    registry.Register<SoundGroupDefinition>(COMPONENTS_LIBRARY_STR);
    registry.Register<SnapshotByChannel>(COMPONENTS_LIBRARY_STR);
    registry.Register<SoundEngine>(COMPONENTS_LIBRARY_STR);
}

} // namespace Quelmar
