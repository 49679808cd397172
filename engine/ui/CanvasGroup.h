#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/StoredName.h"

namespace Engine {

/// Fades, disables or makes transparent to pointers a whole subtree of widgets. The settings of
/// nested groups combine (alpha multiplies, a false flag wins) up to a group that ignores its
/// parents. A disabled group has no effect.
class CanvasGroup : public Behaviour {
public:
    static constexpr StoredName<CanvasGroup> STORED_NAME{"Engine.CanvasGroup"};
    static void Describe(TypeBuilder<CanvasGroup>& t);

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

/// What the groups above an object allow, combined.
struct CanvasGroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

class SceneObject;
/// The combined groups on `object` and above it.
CanvasGroupState CombinedCanvasGroups(const SceneObject& object);

} // namespace Engine
