#pragma once

#include "components/BaseComponents/Abstraction/QuelObjectAbstract.h"
#include "engine/core/SceneObject.h"
#include "engine/object/Ref.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/ExecuteOrderAttribute.h"
#include "runtime/LogicComponent/HookKind.h"

namespace Quelmar::Components {

/// Base of the components that act on the engine component of kind `C` on the scene object
/// referenced by `EngineObject`. The component is fetched once (at the start hook or the first
/// action) and cached; the cache is dropped when the variable behind `EngineObject` changes and
/// when the object is found gone. A missing object or component skips the action silently (the
/// failure handler still runs).
///
/// The start hook is the method "OnStartHook"; a derived class that needs a start hook of its
/// own overrides it (`t.Override`) and calls this one.
template <class C>
class SceneObjectComponentAbstract : public QuelObjectAbstract<Engine::SceneObject> {
public:
    /// Registers the changed callback on `EngineObject` (pending until the link is bound).
    void Constructor() override {
        EngineObject.AddChangedEventHandler(
            {this, &SceneObjectComponentAbstract::OnEngineObjectChanged});
    }

    /// The start hook: fetches the component.
    virtual void OnStartHook() { Validation(); }

    static void Describe(Engine::TypeBuilder<SceneObjectComponentAbstract>& t);

protected:
    SceneObjectComponentAbstract() = default;

    /// Validates, then calls `action` when the component is there, else the failure handler.
    void DoActionAfterValidation(const ValidatedAction& action,
                                 const ValidatedAction& failedValidationHandler = {}) override {
        Validation();
        if (cacheComponent.IsAlive()) {
            action();
        } else if (!failedValidationHandler.IsEmpty()) {
            failedValidationHandler();
        }
    }

    /// Fetches the component when the object is there and nothing (alive) is cached; drops the
    /// cache when the object is gone.
    void Validation() {
        Engine::SceneObject* object = engineObject();
        if (object == nullptr) {
            cacheComponent = nullptr;
        } else if (!cacheComponent.IsAlive()) {
            cacheComponent = object->GetComponent<C>();
        }
    }

    /// The cached component of kind `C`; reads null once it was destroyed.
    Engine::Ref<C> cacheComponent;

private:
    void OnEngineObjectChanged() {
        cacheComponent = nullptr;
        Validation();
    }
};

} // namespace Quelmar::Components
