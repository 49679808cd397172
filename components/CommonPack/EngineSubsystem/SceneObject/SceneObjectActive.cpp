#include "components/CommonPack/EngineSubsystem/SceneObject/SceneObjectActive.h"

#include "components/BaseComponents/Abstraction/AbstractionDescribe.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/LogicComponent/EditorAttributes.h"

namespace Quelmar::Components {

void SceneObjectActive::Describe(Engine::TypeBuilder<SceneObjectActive>& t) {
    t.Base<QuelObjectSetGetAbstract<Engine::SceneObject, bool>>();
    t.Attribute(
        ComponentDefinitionAttribute::ATTRIBUTE_STR,
        Engine::Value::From(ComponentDefinitionAttribute{
            "SceneObjectActive", "Quelmar Components/Common Pack/Engine Subsystem/SceneObject",
            "An component for activating / deactivating the object and obtaining the "
            "current state of activity of the scene object",
            "#00FF86FF"}));
}

void RegisterSceneObjectTypes(Engine::TypeRegistry& registry) {
    constexpr const char* LIB = "Quelmar";
    // Bases shared with other packs: whichever registers first wins.
    if (registry.Find<SetGetAbstract<bool>>() == nullptr) {
        registry.Register<SetGetAbstract<bool>>(
            LIB, "Quelmar.Components.SetGetAbstract`1[System.Boolean]");
    }
    if (registry.Find<QuelObjectSetGetAbstract<Engine::SceneObject, bool>>() == nullptr) {
        registry.Register<QuelObjectSetGetAbstract<Engine::SceneObject, bool>>(
            LIB,
            "Quelmar.Components.QuelObjectSetGetAbstract`2[Engine.SceneObject,System.Boolean]");
    }
    registry.Register<SceneObjectActive>(LIB, "Quelmar.Components.SceneObjectActive");
}

} // namespace Quelmar::Components
