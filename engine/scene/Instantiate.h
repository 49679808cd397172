#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Scene;
class SceneObject;
class Transform;
class TypeRegistry;

/// Copies `original` and its whole subtree: names, active flags, layers, tags, local poses and
/// every component (Transform excepted: poses are copied instead). Each component is made by its
/// registered class in `registry` and receives the original's serialized fields through JSON; a
/// component whose class is not registered, or cannot be made, is skipped with an error line.
///
/// References: a `Ref<T>` or `T*` that names an object (or a component) inside the copied subtree
/// points at its copy; one that names anything else (an asset, another scene object) keeps its
/// target. Both hold at any depth: component fields, list elements and nested records alike. The
/// originals are not touched, names included.
///
/// The copy is a root of the active scene. No behaviour of it wakes before the whole copy, fields
/// included, exists; then `Awake`/`OnEnable` run inside this call, in hierarchy order, as far as
/// the copy is active. Throws `std::logic_error` when there is no world.
SceneObject& Instantiate(const SceneObject& original);
SceneObject& Instantiate(const SceneObject& original, const TypeRegistry& registry);

/// The same, then placed at the world `position` and `rotation`.
SceneObject& Instantiate(const SceneObject& original, const Vector3& position,
                         const Quaternion& rotation);
SceneObject& Instantiate(const SceneObject& original, const Vector3& position,
                         const Quaternion& rotation, const TypeRegistry& registry);

/// The same, as the last child of `parent` (in the parent's scene) with the original's local pose
/// relative to it; a null parent makes a root of the active scene.
SceneObject& Instantiate(const SceneObject& original, Transform* parent);
SceneObject& Instantiate(const SceneObject& original, Transform* parent,
                         const TypeRegistry& registry);

/// The same, as a root of `scene` (which need not be the active one; scene and template files
/// place their template copies this way).
SceneObject& Instantiate(const SceneObject& original, Scene& scene, const TypeRegistry& registry);

} // namespace Engine
