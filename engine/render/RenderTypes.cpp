/*
 * Tells the reflection system about the rendering types: the describers list a type's base and
 * stored fields, and one function enters the types in the registry under the engine library.
 */
#include "engine/render/RenderTypes.h"

#include "engine/assets/Material.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/reflect/EngineLibrary.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Physics2DRaycaster.h"
#include "engine/render/PhysicsRaycaster.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldRaycaster.h"

namespace Engine {

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
    t.Base<Renderer>();
    // The field is private, so it is marked for serialization explicitly; the string is the name
    // it is described under, separate from the C++ member's name.
    t.Field("sprite", &SpriteRenderer::_sprite, MemberAccess::Private).Serialize();
    t.Field("color", &SpriteRenderer::_color, MemberAccess::Private).Serialize();
}

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
    // Adds no fields of its own; what it describes comes from the base.
    t.Base<Renderer>();
}

void RegisterRenderTypes(TypeRegistry& registry) {
    // Material gets its name and an empty describer here, so it is registered without any fields.
    registry.Register<Material>(ENGINE_LIBRARY, "Engine.Material", [](TypeBuilder<Material>&) {});
    registry.Register<Camera>(ENGINE_LIBRARY);
    registry.Register<Renderer>(ENGINE_LIBRARY);
    registry.Register<SpriteRenderer>(ENGINE_LIBRARY);
    registry.Register<MeshRenderer>(ENGINE_LIBRARY);
    registry.Register<ParticleSystem>(ENGINE_LIBRARY);
    registry.Register<WorldRaycaster>(ENGINE_LIBRARY);
    registry.Register<PhysicsRaycaster>(ENGINE_LIBRARY);
    registry.Register<Physics2DRaycaster>(ENGINE_LIBRARY);
}

} // namespace Engine
