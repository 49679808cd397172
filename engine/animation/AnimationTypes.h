#pragma once

namespace Engine {

class TypeRegistry;

/// Describes the animation components scene files name: "Engine.Animator".
void RegisterAnimationTypes(TypeRegistry& registry);

} // namespace Engine
