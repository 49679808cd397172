#pragma once

namespace Engine {

class TypeRegistry;

/// Describes the timeline components scene files name: "Engine.TimelinePlayer".
void RegisterTimelineTypes(TypeRegistry& registry);

} // namespace Engine
