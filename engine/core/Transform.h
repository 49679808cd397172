#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace Engine {

/// Place of a scene object in its scene's tree: parent, ordered children, and its local
/// position, rotation and scale relative to the parent. Every scene object has exactly one,
/// made with it and destroyed with it.
class Transform final : public Component {
public:
    Transform* GetParent() const { return _parent; }
    /// Children in sibling order.
    const std::vector<Transform*>& Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    Transform* Root();

    /// Moves the object under `parent` (null: to the scene's roots), keeping its world pose when
    /// `worldPositionStays`. A parent in the object's own subtree is refused (false).
    bool SetParent(Transform* parent, bool worldPositionStays = true);

    /// The descendant at a path of child names joined by "/" (first match per level), or null.
    Transform* Find(std::string_view path) const;

    bool IsChildOf(const Transform& ancestor) const;

private:
    friend class SceneObject;
    Transform() = default;

    void DetachFromParent();

    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
};

} // namespace Engine
