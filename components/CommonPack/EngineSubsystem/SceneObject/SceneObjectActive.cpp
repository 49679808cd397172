/*
 * Describes the component that switches a scene object on and off, and registers it after its two
 * base instantiations. The reading and writing of the flag is inline in the header.
 */
#include "components/CommonPack/EngineSubsystem/SceneObject/SceneObjectActive.h"

#include "components/BaseComponents/Abstraction/AbstractionDescribe.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/LogicComponent/ComponentCatalogue.h"
#include "runtime/LogicComponent/EditorAttributes.h"
#include "runtime/Utility/LibraryNames.h"

namespace Quelmar::Components {

void SceneObjectActive::Describe(Engine::TypeBuilder<SceneObjectActive>& t) {
    t.Base<QuelObjectSetGetAbstract<Engine::SceneObject, bool>>();
    Catalogue(t, {"Quelmar Components/Common Pack/Engine Subsystem/SceneObject", "#00FF86FF"},
              "SceneObjectActive",
              "An component for activating / deactivating the object and obtaining the "
              "current state of activity of the scene object");
}

void RegisterSceneObjectTypes(Engine::TypeRegistry& registry) {
    // Bases shared with other packs: whichever registers first wins.
    if (registry.Find<SetGetAbstract<bool>>() == nullptr) {
        registry.Register<SetGetAbstract<bool>>(
            COMPONENTS_LIBRARY_STR, "Quelmar.Components.SetGetAbstract`1[System.Boolean]");
    }
    if (registry.Find<QuelObjectSetGetAbstract<Engine::SceneObject, bool>>() == nullptr) {
        // In the stored name `2 counts the generic arguments, and the brackets list them in
        // template order: the scene object, then bool as System.Boolean.
        registry.Register<QuelObjectSetGetAbstract<Engine::SceneObject, bool>>(
            COMPONENTS_LIBRARY_STR,
            "Quelmar.Components.QuelObjectSetGetAbstract`2[Engine.SceneObject,System.Boolean]");
    }
    // No lookup guards this registration, unlike those of the bases, so a second call with the
    // same registry would register the class again.
    registry.Register<SceneObjectActive>(COMPONENTS_LIBRARY_STR);
}

} // namespace Quelmar::Components
