#pragma once

#include "components/BaseComponents/Abstraction/TypeShortName.h"
#include "engine/log/Debug.h"
#include "engine/object/Object.h"
#include "engine/reflect/Delegate.h"
#include "engine/reflect/StoredName.h"
#include "engine/text/Format.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/VariableLink.h"
#include "runtime/Utility/QuelObject.h"

namespace Quelmar::Components {

/// An action of the scene-object bases: a callback without arguments (empty: none).
using ValidatedAction = Engine::Delegate<void()>;

/// The warning of a missing referenced object: {0} the expected class, {1} the component.
inline constexpr const char* ENGINE_OBJECT_MISSING_STR =
    "[Quelmar]: engineObject [{0}] is null or was destroyed. [LogicComponent: {1}]";

/// The object of kind `T` that the variable bound to `link` references (a scene object's component
/// of kind `T` when the object itself is none), or null when the link is unbound or the object
/// absent, destroyed or of another kind.
template <class T>
T* FindEngineObject(const VARIABLE_LINK<QuelObject>& link) {
    if (!link.VariableWasSet()) {
        return nullptr;
    }
    T* object = link.Value().template Get<T>();
    if constexpr (std::is_base_of_v<Engine::Object, T>) {
        if (object != nullptr && !Engine::IsAlive(object)) {
            return nullptr;
        }
    }
    return object;
}

/// Logs the warning of a missing object of kind `T` for the component `componentName`.
template <class T>
void LogEngineObjectMissing(const std::string& componentName) {
    Engine::Debug::LogWarning(
        Engine::Format(ENGINE_OBJECT_MISSING_STR, TypeShortName(typeid(T)), componentName));
}

/// Base of the components that act on one scene object or asset of kind `T`, named by the
/// variable bound to `EngineObject`. Every action goes through `DoActionAfterValidation`, which
/// checks that the object is still there: a missing, destroyed or other-kind object (or an
/// unbound link, or a variable holding no reference) is never an error, only a warning and a
/// skipped action. Main thread only.
template <class T>
class QuelObjectAbstract : public LogicComponent {
public:
    /// The variable holding the reference to the object acted on.
    VARIABLE_LINK<QuelObject> EngineObject;

    static void Describe(Engine::TypeBuilder<QuelObjectAbstract>& t);

protected:
    QuelObjectAbstract() = default;

    /// The referenced object as a `T` (a scene object's component of kind `T` when the object
    /// itself is none), or null when it is absent, destroyed or of another kind.
    T* engineObject() const { return FindEngineObject<T>(EngineObject); }

    /// Calls `action` when the referenced object is present; otherwise logs the warning and
    /// calls `failedValidationHandler` (when given).
    virtual void DoActionAfterValidation(const ValidatedAction& action,
                                         const ValidatedAction& failedValidationHandler = {}) {
        if (engineObject() != nullptr) {
            action();
            return;
        }
        LogEngineObjectMissing<T>(GetName());
        if (!failedValidationHandler.IsEmpty()) {
            failedValidationHandler();
        }
    }
};

} // namespace Quelmar::Components
