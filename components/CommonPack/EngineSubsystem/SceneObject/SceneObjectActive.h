#pragma once

#include "components/BaseComponents/Abstraction/QuelObjectSetGetAbstract.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/StoredName.h"

namespace Engine {
class TypeRegistry;
}

namespace Quelmar::Components {

/// Shows or hides a scene object and reads its own active flag (not its parents')
/// ("Quelmar.Components.SceneObjectActive"). A missing object logs the base's warning; a set
/// still completes and a get gives false.
class SceneObjectActive : public QuelObjectSetGetAbstract<Engine::SceneObject, bool> {
public:
    static constexpr Engine::StoredName<SceneObjectActive> STORED_NAME{
        "Quelmar.Components.SceneObjectActive"};
    static void Describe(Engine::TypeBuilder<SceneObjectActive>& t);

protected:
    bool QuelObjectGetValue() override { return engineObject()->ActiveSelf(); }
    void QuelObjectSetValue(bool value) override { engineObject()->SetActive(value); }
};

/// Registers `SceneObjectActive` and its bases over a scene object and bool.
void RegisterSceneObjectTypes(Engine::TypeRegistry& registry);

} // namespace Quelmar::Components
