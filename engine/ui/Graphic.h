#pragma once

#include "engine/assets/Material.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/reflect/StoredName.h"

#include <memory>

namespace Engine {

class Canvas;
class RectTransform;

/// Base of every drawn widget (image, raw image, text). A graphic is hit by the pointer where its
/// rectangle lies, when `raycastTarget` is set, it is active and enabled below an enabled canvas,
/// and no canvas group above it turns off `blocksRaycasts`. It needs a `RectTransform` on its
/// object (added when missing).
///
/// Its material is a shared asset the graphic does not own (none draws plainly);
/// `GetOwnMaterial` gives the graphic its own copy of it (made on the first call, owned by the
/// graphic and gone with it), so a change to one widget's look does not reach the others. Once
/// the copy exists it is what draws.
class Graphic : public Behaviour {
public:
    static constexpr StoredName<Graphic> STORED_NAME{"Engine.Graphic"};
    static void Describe(TypeBuilder<Graphic>& t);

    Color color = Color::White;
    bool raycastTarget = true;

    const Color& GetColor() const { return color; }
    void SetColor(const Color& value) { color = value; }

    /// The material that draws: the graphic's own copy once made, else the shared one (null when
    /// none is set or it was destroyed).
    Material* GetMaterial() const { return _ownMaterial ? _ownMaterial.get() : _material.Get(); }
    /// The shared material asset, as the scene file names it.
    Material* GetSharedMaterial() const { return _material.Get(); }
    /// Replaces the shared material; the graphic's own copy is dropped (the next
    /// `GetOwnMaterial` copies the new one).
    void SetSharedMaterial(Material* material);
    /// The graphic's own copy of its shared material ("<name> (Instance)"), made on the first
    /// call and kept for the graphic's life, until `SetSharedMaterial`; null, making nothing,
    /// while there is no shared material.
    Material* GetOwnMaterial();
    /// Whether `GetOwnMaterial` has made the copy.
    bool HasOwnMaterial() const { return _ownMaterial != nullptr; }

    RectTransform& GetRectTransform() const;
    Canvas* GetCanvas() const;

    /// Whether the screen point falls on this graphic (rectangle only; see above for the rest).
    virtual bool Raycast(Vector2 screenPoint) const;

    void Awake() override;

private:
    Ref<Material> _material;
    std::unique_ptr<Material> _ownMaterial;
};

} // namespace Engine
