#pragma once

#include "engine/core/Behaviour.h"

namespace Engine {

/// Draws a sprite in the scene. Nothing is drawn yet: the renderer exists so that content and
/// widget records can name it.
class SpriteRenderer : public Behaviour {};

} // namespace Engine
