/*
 * Registers the animator component with the type registry under the name that scene files use for
 * it.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/Animator.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/reflect/EngineLibrary.h"
#include "engine/reflect/TypeRegistry.h"

namespace Engine {

void RegisterAnimationTypes(TypeRegistry& registry) {
    registry.Register<Animator>(ENGINE_LIBRARY, "Engine.Animator");
}

} // namespace Engine
