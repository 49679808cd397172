#pragma once

namespace Engine {

class TypeRegistry;

/// Registers the cameras, renderers, raycasters, particle systems and materials of
/// engine/render, so scene files can name them and their fields.
void RegisterRenderTypes(TypeRegistry& registry);

} // namespace Engine
