#pragma once

#include "engine/reflect/StoredName.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Quelmar::Components {

/// One named event on a frame of a clip ("Quelmar.Components.EventDescription").
struct EventDescription {
    std::string Name;
    std::int32_t Frame = 0;

    static constexpr Engine::StoredName<EventDescription> STORED_NAME{
        "Quelmar.Components.EventDescription"};
    static void Describe(Engine::TypeBuilder<EventDescription>& t);
};

/// The frame events added to one clip of an animator ("Quelmar.Components.
/// AnimationEventDefinition"). JSON: {"ClipIndex", "FrameEvents": [{"Name", "Frame"}]}.
struct AnimationEventDefinition {
    std::int32_t ClipIndex = 0;
    std::vector<EventDescription> FrameEvents;

    static constexpr Engine::StoredName<AnimationEventDefinition> STORED_NAME{
        "Quelmar.Components.AnimationEventDefinition"};
    static void Describe(Engine::TypeBuilder<AnimationEventDefinition>& t);
};

} // namespace Quelmar::Components
