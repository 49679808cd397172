#pragma once

#include "engine/render/Renderer.h"

namespace Engine {

/// Draws its object's mesh with its materials. There is no mesh data yet: the renderer carries
/// the materials that content and widget records name.
class MeshRenderer : public Renderer {};

} // namespace Engine
