/*
 * Hands TimelinePlayer to the registry with an explicit name string, as the class declares no
 * STORED_NAME of its own.
 */
#include "engine/timeline/TimelineTypes.h"

#include "engine/describe/TypeBuilder.h"
#include "engine/reflect/EngineLibrary.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/timeline/TimelinePlayer.h"

namespace Engine {

void RegisterTimelineTypes(TypeRegistry& registry) {
    registry.Register<TimelinePlayer>(ENGINE_LIBRARY, "Engine.TimelinePlayer");
}

} // namespace Engine
