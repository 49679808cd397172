#pragma once

#include "engine/render/Renderer.h"

namespace Engine {

/// Draws its object's mesh with its materials. There is no mesh data yet: the renderer carries
/// the materials that content and widget records name, and the mesh's box in `localBounds`.
class MeshRenderer : public Renderer {
public:
    static constexpr StoredName<MeshRenderer> STORED_NAME{"Engine.MeshRenderer"};

    static void Describe(TypeBuilder<MeshRenderer>& t);
};

} // namespace Engine
