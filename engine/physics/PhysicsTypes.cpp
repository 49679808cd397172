/*
 * Enters the 3D and 2D collider and body classes in the type registry, each under `ENGINE_LIBRARY`
 * and its full name.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/describe/TypeBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/EngineLibrary.h"
#include "engine/reflect/TypeRegistry.h"

namespace Engine {

void RegisterPhysicsTypes(TypeRegistry& registry) {
    // Scene files refer to types by these strings, not by the C++ identifiers, so renaming a class
    // must leave its string as it is. A new collider or body type that scenes should name needs a
    // line here too.
    registry.Register<Collider>(ENGINE_LIBRARY, "Engine.Collider");
    registry.Register<BoxCollider>(ENGINE_LIBRARY, "Engine.BoxCollider");
    registry.Register<SphereCollider>(ENGINE_LIBRARY, "Engine.SphereCollider");
    registry.Register<Rigidbody>(ENGINE_LIBRARY, "Engine.Rigidbody");
    registry.Register<Collider2D>(ENGINE_LIBRARY, "Engine.Collider2D");
    registry.Register<BoxCollider2D>(ENGINE_LIBRARY, "Engine.BoxCollider2D");
    registry.Register<CircleCollider2D>(ENGINE_LIBRARY, "Engine.CircleCollider2D");
    registry.Register<PolygonCollider2D>(ENGINE_LIBRARY, "Engine.PolygonCollider2D");
    registry.Register<EdgeCollider2D>(ENGINE_LIBRARY, "Engine.EdgeCollider2D");
    registry.Register<Rigidbody2D>(ENGINE_LIBRARY, "Engine.Rigidbody2D");
}

} // namespace Engine
