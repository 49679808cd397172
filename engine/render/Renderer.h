#pragma once

#include "engine/core/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"

#include <memory>
#include <vector>

namespace Engine {

/// Draws its scene object with a list of materials. The shared materials are assets that many
/// renderers use and that the renderer does not own; `GetMaterials` gives the renderer its own
/// copies of them (made on the first call, owned by the renderer and gone with it), so a change
/// to one object's material does not reach the others. Once copies exist they are what it draws.
/// Nothing is rasterised yet. Main thread only.
class Renderer : public Component {
public:
    /// The shared materials in slot order (a destroyed one reads as null).
    std::vector<Material*> GetSharedMaterials() const;
    /// Replaces the shared materials; the renderer's own copies are dropped (the next
    /// `GetMaterials` copies the new ones).
    void SetSharedMaterials(const std::vector<Material*>& materials);

    /// The renderer's own material copies in slot order, made from the shared ones on the first
    /// call (a slot whose shared material is gone stays null). The pointers live as long as the
    /// renderer, until `SetSharedMaterials`.
    std::vector<Material*> GetMaterials();
    /// Whether `GetMaterials` has made the copies.
    bool HasMaterialInstances() const { return _instancesMade; }

private:
    std::vector<Ref<Material>> _sharedMaterials;
    std::vector<std::unique_ptr<Material>> _instances;
    bool _instancesMade = false;
};

} // namespace Engine
