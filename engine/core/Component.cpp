/*
 * Reaches the transform through the owning scene object, and hands destruction back to that owner.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"

namespace Engine {

Transform& Component::GetTransform() const {
    return _sceneObject->GetTransform();
}

void Component::OnDestroyNow() {
    MarkDestroyed();
    _sceneObject->Detach(*this); // frees this component
}

} // namespace Engine
