#pragma once

#include "engine/object/Object.h"

namespace Engine {

class SceneObject;
class Transform;

/// Base of everything attached to a scene object (its transform, behaviours, renderers, colliders).
/// A component belongs to exactly one scene object, which owns it; destroying the component
/// removes it from its object at the end of the frame.
class Component : public Object {
public:
    SceneObject& GetSceneObject() const { return *_sceneObject; }
    Transform& GetTransform() const;

    /// The first component of type T on the same scene object, or null.
    template <class T>
    T* GetComponent() const;

protected:
    Component() = default;
    void OnDestroyNow() override;

private:
    friend class SceneObject;
    SceneObject* _sceneObject = nullptr;
};

} // namespace Engine
