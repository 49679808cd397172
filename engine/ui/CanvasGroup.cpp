/*
 * Walks from an object up through its parents, folding each enabled CanvasGroup into one state
 * that starts fully opaque and permissive.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Engine {

CanvasGroupState CombinedCanvasGroups(const SceneObject& object) {
    CanvasGroupState state;
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->GetParent()) {
        bool stop = false;
        for (CanvasGroup* group : t->GetSceneObject().GetComponents<CanvasGroup>()) {
            if (!group->IsEnabled()) {
                continue;
            }
            // Alphas multiply: a group at 0.5 inside another at 0.5 gives 0.25.
            state.alpha *= group->alpha;
            state.interactable = state.interactable && group->interactable;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
            // The stop takes effect only after the other groups on the same object have been
            // combined too. A disabled group was skipped above, so it cannot end the walk.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) {
            break;
        }
    }
    return state;
}

} // namespace Engine
