#pragma once

#include "engine/core/Behaviour.h"

namespace Engine {

/// Draws its object's mesh. Nothing is drawn yet: the renderer exists so that content and
/// widget records can name it.
class MeshRenderer : public Behaviour {};

} // namespace Engine
