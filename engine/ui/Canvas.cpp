#include "engine/ui/Canvas.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Engine {

bool Canvas::IsRootCanvas() const {
    const Transform* parent = GetTransform().GetParent();
    return parent == nullptr || parent->GetSceneObject().GetComponentInParent<Canvas>() == nullptr;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    for (Transform* t = GetTransform().GetParent(); t != nullptr; t = t->GetParent()) {
        if (auto* canvas = t->GetSceneObject().GetComponent<Canvas>()) {
            root = canvas;
        }
    }
    return root;
}

void Canvas::SetScaleFactor(float factor) {
    if (factor > 0.0f) {
        _scaleFactor = factor;
    }
}

void Canvas::Awake() {
    if (GetComponent<RectTransform>() == nullptr) {
        GetSceneObject().AddComponent<RectTransform>();
    }
}

void Canvas::OnEnable() {
    _active.push_back(this);
}

void Canvas::OnDisable() {
    std::erase(_active, this);
}

} // namespace Engine
