#pragma once

#include "engine/assets/Material.h"
#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/object/Ref.h"
#include "engine/reflect/StoredName.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

/// Draws its scene object with a list of materials. The shared materials are assets that many
/// renderers use and that the renderer does not own; `GetMaterials` gives the renderer its own
/// copies of them (made on the first call, owned by the renderer and gone with it), so a change
/// to one object's material does not reach the others. Once copies exist they are what it draws.
/// `FrameDrawer` draws it through the cameras that see its layer. Main thread only.
class Renderer : public Component {
public:
    static constexpr StoredName<Renderer> STORED_NAME{"Engine.Renderer"};

    /// The named sorting layer the renderer draws in ("Default" until set).
    std::string sortingLayerName = "Default";
    /// The drawing order within the sorting layer: higher draws later, over lower ones, and is
    /// what a 2D pointer hits first.
    int sortingOrder = 0;
    /// The box around what the renderer draws, in its object's own space (of the mesh or sprite).
    Bounds localBounds{{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}};

    static void Describe(TypeBuilder<Renderer>& t);

    /// The world box around `localBounds` as the object's transform places it now (its eight
    /// corners moved, rotated and scaled, then boxed).
    Bounds GetBounds() const;

    /// The shared materials in slot order (a destroyed one reads as null).
    std::vector<Material*> GetSharedMaterials() const;
    /// Replaces the shared materials; the renderer's own copies are dropped (the next
    /// `GetMaterials` copies the new ones).
    void SetSharedMaterials(const std::vector<Material*>& materials);
    /// The first shared material, or null.
    Material* GetSharedMaterial() const;

    /// The renderer's own material copies in slot order, made from the shared ones on the first
    /// call (a slot whose shared material is gone stays null). The pointers live as long as the
    /// renderer, until `SetSharedMaterials`.
    std::vector<Material*> GetMaterials();
    /// The first of the renderer's own copies (made as by `GetMaterials`), or null.
    Material* GetMaterial();
    /// Whether `GetMaterials` has made the copies.
    bool HasMaterialInstances() const { return _instancesMade; }

private:
    std::vector<Ref<Material>> _sharedMaterials;
    std::vector<std::unique_ptr<Material>> _instances;
    bool _instancesMade = false;
};

} // namespace Engine
