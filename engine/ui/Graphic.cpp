/*
 * Adds the rectangle a graphic needs when its object lacks one, and swaps the shared material for
 * a private copy on request.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Graphic::Awake() {
    if (GetComponent<RectTransform>() == nullptr) {
        GetSceneObject().AddComponent<RectTransform>();
    }
}

RectTransform& Graphic::GetRectTransform() const {
    RectTransform* rect = GetComponent<RectTransform>();
    // Repeats the addition made in Awake, so the returned reference is valid before Awake has run
    // as well.
    if (rect == nullptr) {
        rect = &GetSceneObject().AddComponent<RectTransform>();
    }
    return *rect;
}

Canvas* Graphic::GetCanvas() const {
    return GetSceneObject().GetComponentInParent<Canvas>();
}

void Graphic::SetSharedMaterial(Material* material) {
    _material = material;
    // GetMaterial prefers the copy, so one left here would hide the new material.
    _ownMaterial.reset();
}

Material* Graphic::GetOwnMaterial() {
    if (_ownMaterial == nullptr && _material.Get() != nullptr) {
        _ownMaterial = std::make_unique<Material>(*_material.Get());
    }
    return _ownMaterial.get();
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    return GetRectTransform().ScreenRect().Contains(screenPoint);
}

} // namespace Engine
