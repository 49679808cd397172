#pragma once

#include "engine/object/Ref.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/OutputPoint.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameApp::GUI {

class MVPPresenterComponent;

/// The model of a screen or window ("GameApp.GUI.MVPModelComponent"): holds the rules and drives
/// its presenter by states. Its start hook (execute order -2, before every presenter and view of
/// the scene) sends the model itself on `Model`; the presenter answers on `SetPresenter`.
///
/// The three bases point at each other: their constructors and destructors are out of line so
/// that a derived class's header needs only the base it derives from. Main thread only.
class MVPModelComponent : public Quelmar::LogicComponent {
public:
    MVPModelComponent();
    ~MVPModelComponent() override;

    /// Stores the presenter ("Set Presenter Link").
    Quelmar::INPUT_POINT<MVPPresenterComponent*> SetPresenter;
    /// Sends the model itself at the start hook ("Out Model Link (Call at Start)").
    Quelmar::OUTPUT_POINT<MVPModelComponent*> Model;

    /// Assigns the `SetPresenter` handler. A derived model calls it first, then subscribes to
    /// the bus (and releases that in its disposal).
    void Constructor() override;
    /// The start hook: fires `Model` with this model.
    virtual void Start();
    /// Asks the presenter for a refresh without a state; nothing before a presenter is bound.
    virtual void UpdateModel();

    /// The bound presenter, or null until bound (or once it is gone).
    MVPPresenterComponent* presenter() const { return _presenter.Get(); }

    static constexpr Engine::StoredName<MVPModelComponent> STORED_NAME{
        "GameApp.GUI.MVPModelComponent"};
    static void Describe(Engine::TypeBuilder<MVPModelComponent>& t);

private:
    void SetPresenterHandler(MVPPresenterComponent* value);

    Engine::Ref<MVPPresenterComponent> _presenter;
};

} // namespace GameApp::GUI
