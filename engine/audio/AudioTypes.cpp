/*
 * Enters AudioSource in the given type registry under the engine library, paired with the name
 * given here.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/reflect/EngineLibrary.h"
#include "engine/reflect/TypeRegistry.h"

namespace Engine {

void RegisterAudioTypes(TypeRegistry& registry) {
    registry.Register<AudioSource>(ENGINE_LIBRARY, "Engine.AudioSource");
}

} // namespace Engine
