#pragma once

#include "engine/reflect/StoredName.h"
namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Quelmar::Components {

/// Bounds of a follower's world position per axis ("Quelmar.Components.BoardDefinition"). An
/// axis is bounded when either of its two values is not 0; then both count, so set both.
struct BoardDefinition {
    float Left = 0.0f;
    float Right = 0.0f;
    float Down = 0.0f;
    float Up = 0.0f;
    float Back = 0.0f;
    float Forward = 0.0f;

    static constexpr Engine::StoredName<BoardDefinition> STORED_NAME{
        "Quelmar.Components.BoardDefinition"};
    static void Describe(Engine::TypeBuilder<BoardDefinition>& t);
};

} // namespace Quelmar::Components
