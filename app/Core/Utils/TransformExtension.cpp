/*
 * Sets or shifts one coordinate of a transform's position by reading the whole vector, changing
 * one component through a small function and writing the vector back in the same space.
 */
#include "app/Core/Utils/TransformExtension.h"

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace Quelmar::TransformExtension {

namespace {

// The pointer leads into the caller's vector and is valid only as long as that vector; an unknown
// coordinate gives null, which `Apply` checks.
float* Coordinate(Engine::Vector3& position, TransformCoordinate coordinate) {
    switch (coordinate) {
    case TransformCoordinate::X:
        return &position.x;
    case TransformCoordinate::Y:
        return &position.y;
    case TransformCoordinate::Z:
        return &position.z;
    }
    return nullptr;
}

// `change` maps the old coordinate to the new one: with x at 2, `ChangePosition` by 3 writes 5,
// while `SetPosition` to 3 ignores the 2.
template <class Change>
void Apply(Engine::Transform& transform, TransformCoordinate coordinate, Space space,
           Change change) {
    Engine::Vector3 position =
        space == Space::Self ? transform.LocalPosition() : transform.Position();
    if (float* value = Coordinate(position, coordinate)) {
        *value = change(*value);
    }
    switch (space) {
    case Space::Self:
        transform.SetLocalPosition(position);
        break;
    case Space::World:
        transform.SetPosition(position);
        break;
    }
}

} // namespace

void SetPosition(Engine::Transform& transform, float value, TransformCoordinate coordinate,
                 Space space) {
    Apply(transform, coordinate, space, [value](float) { return value; });
}

void ChangePosition(Engine::Transform& transform, float value, TransformCoordinate coordinate,
                    Space space) {
    Apply(transform, coordinate, space, [value](float old) { return old + value; });
}

} // namespace Quelmar::TransformExtension
