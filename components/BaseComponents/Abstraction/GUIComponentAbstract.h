#pragma once

#include "components/BaseComponents/Abstraction/QuelObjectAbstract.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/InputPoint.h"

namespace Quelmar::Components {

/// Base of the components that act on a user-interface control of kind `T` (a selectable
/// control with `SetInteractable(bool)`), referenced by `EngineObject`. `Interactable` sets
/// whether the control takes input; `Update` asks the concrete class to refresh the control.
template <class T>
class GUIComponentAbstract : public QuelObjectAbstract<T> {
public:
    INPUT_POINT<bool> Interactable;
    INPUT_POINT<> Update;

    void Constructor() override {
        QuelObjectAbstract<T>::Constructor();
        Interactable.Handler = {this, &GUIComponentAbstract::InteractibleHandler};
        Update.Handler = {this, &GUIComponentAbstract::UpdateHandler};
    }

    static void Describe(Engine::TypeBuilder<GUIComponentAbstract>& t);

protected:
    GUIComponentAbstract() = default;

    /// Refreshes the control.
    virtual void UpdateHandler() = 0;

    void InteractibleHandler(bool interactable) {
        this->DoActionAfterValidation(ValidatedAction(
            [this, interactable] { this->engineObject()->SetInteractable(interactable); }));
    }
};

} // namespace Quelmar::Components
