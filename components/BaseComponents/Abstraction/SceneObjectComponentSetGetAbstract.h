#pragma once

#include "components/BaseComponents/Abstraction/QuelObjectSetGetAbstract.h"
#include "engine/core/SceneObject.h"
#include "engine/object/Ref.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/HookKind.h"

namespace Quelmar::Components {

/// A set/get component whose value lives on the engine component of kind `C` of the referenced
/// scene object, fetched once and cached like `SceneObjectComponentAbstract`'s. A missing object
/// logs the warning (the set/get pins still answer, see `QuelObjectSetGetAbstract`); a missing
/// component is skipped silently. The start hook is "OnStartHook".
template <class C, class P>
class SceneObjectComponentSetGetAbstract : public QuelObjectSetGetAbstract<Engine::SceneObject, P> {
    using Base = QuelObjectSetGetAbstract<Engine::SceneObject, P>;

public:
    void Constructor() override {
        Base::Constructor();
        this->EngineObject.AddChangedEventHandler(
            {this, &SceneObjectComponentSetGetAbstract::OnEngineObjectChanged});
    }

    /// The start hook: fetches the component.
    void OnStartHook() { ValidateComponent(); }

    static void Describe(Engine::TypeBuilder<SceneObjectComponentSetGetAbstract>& t);

protected:
    SceneObjectComponentSetGetAbstract() = default;

    /// The value read from `cacheComponent`, which is present.
    virtual P ComponentGetValue() = 0;
    /// Writes `value` to `cacheComponent`, which is present.
    virtual void ComponentSetValue(PointArg<P> value) = 0;

    P QuelObjectGetValue() override {
        P result{};
        DoActionAfterValidation(ValidatedAction([this, &result] { result = ComponentGetValue(); }));
        return result;
    }
    void QuelObjectSetValue(PointArg<P> value) override {
        DoActionAfterValidation(ValidatedAction([this, &value] { ComponentSetValue(value); }));
    }

    void DoActionAfterValidation(const ValidatedAction& action,
                                 const ValidatedAction& failedValidationHandler = {}) override {
        ValidateComponent();
        if (cacheComponent.IsAlive()) {
            action();
        } else if (!failedValidationHandler.IsEmpty()) {
            failedValidationHandler();
        }
    }

    /// Fetches the component from the present object when nothing (alive) is cached; a missing
    /// object logs the warning and drops the cache.
    void ValidateComponent() {
        Base::DoActionAfterValidation(ValidatedAction([this] {
                                          if (!cacheComponent.IsAlive()) {
                                              cacheComponent =
                                                  this->engineObject()->template GetComponent<C>();
                                          }
                                      }),
                                      ValidatedAction([this] { cacheComponent = nullptr; }));
    }

    /// The cached component of kind `C`; reads null once it was destroyed.
    Engine::Ref<C> cacheComponent;

private:
    void OnEngineObjectChanged() {
        cacheComponent = nullptr;
        ValidateComponent();
    }
};

} // namespace Quelmar::Components
