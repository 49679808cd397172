#pragma once

namespace Engine {
class Transform;
}

namespace Quelmar {

/// An axis of a position.
enum class TransformCoordinate { X = 0, Y = 1, Z = 2 };

/// Which position of a transform a helper works on: the world position or the local one.
enum class Space { World = 0, Self = 1 };

namespace TransformExtension {

/// Replaces one coordinate of the transform's position in `space` with `value`. A coordinate
/// other than X, Y, Z writes the position back unchanged; a space other than World and Self
/// writes nothing.
void SetPosition(Engine::Transform& transform, float value, TransformCoordinate coordinate,
                 Space space);

/// Adds `value` to one coordinate of the transform's position in `space`, with the same rules.
void ChangePosition(Engine::Transform& transform, float value, TransformCoordinate coordinate,
                    Space space);

} // namespace TransformExtension

} // namespace Quelmar
