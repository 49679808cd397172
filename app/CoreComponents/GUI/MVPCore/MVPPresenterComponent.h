#pragma once

#include "engine/object/Ref.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/OutputPoint.h"
#include "runtime/Utility/IDisposable.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameApp::GUI {

class MVPModelComponent;
class MVPViewComponent;

/// The presenter of a screen or window ("GameApp.GUI.MVPPresenterComponent"): turns the model's
/// data into what is shown and relays the view's clicks to the model. Its start hook (execute
/// order -1: after every model, before every view) subscribes its localization handlers and
/// sends the presenter itself on `Presenter`. Disposal releases the localization handlers.
///
/// The model drives the view through numbered states (`UpdatePresent(int)`); derived presenters
/// add numbers of their own. Main thread only.
class MVPPresenterComponent : public Quelmar::LogicComponent, public Quelmar::IDisposable {
public:
    /// View shown and interactable.
    static constexpr int ACTIVE_STATE = 0;
    /// View shown but not interactable (another window is over it, an operation runs).
    static constexpr int DEACTIVE_STATE = 1;
    /// Fill the widgets with current data (derived views).
    static constexpr int PREPARE_STATE = 2;
    /// Download progress (derived views).
    static constexpr int DOWNLOADING_STATE = 3;
    /// An operation finished (derived views).
    static constexpr int COMPLETE_STATE = 4;
    /// Close the view with its fade.
    static constexpr int CLOSE_STATE = 5;
    /// Refresh after a change (derived views).
    static constexpr int UPDATE_STATE = 6;
    /// Hide at once, without fade.
    static constexpr int HIDE_STATE = 7;
    /// Open the view with its fade.
    static constexpr int OPEN_STATE = 8;

    MVPPresenterComponent();
    ~MVPPresenterComponent() override;

    /// Stores the view ("Set View Link").
    Quelmar::INPUT_POINT<MVPViewComponent*> SetView;
    /// Stores the model ("Set Model Link").
    Quelmar::INPUT_POINT<MVPModelComponent*> SetModel;
    /// Sends the presenter itself at the start hook ("Out Presenter Link (Call at Start)").
    Quelmar::OUTPUT_POINT<MVPPresenterComponent*> Presenter;

    /// Assigns the `SetView` and `SetModel` handlers.
    void Constructor() override;
    /// Runs `LocalizationUnsubscribe`.
    void Dispose() override;
    /// Derived presenters subscribe their localization-tag handlers here (run at start).
    virtual void LocalizationSubscribe() {}
    /// Derived presenters release those handlers here (run at disposal).
    virtual void LocalizationUnsubscribe() {}
    /// The start hook: `LocalizationSubscribe`, then fires `Presenter` with this presenter.
    virtual void Start();
    /// `CurrentState` becomes `DEACTIVE_STATE` for states 1 and 5 and `ACTIVE_STATE` for every
    /// other number; then the view's `UpdateView(state)` (none before a view is bound).
    virtual void UpdatePresent(int state);
    /// The view's `UpdateView()`.
    virtual void UpdatePresent();

    /// `DEACTIVE_STATE` until the first `UpdatePresent` with a state; screens let the back key
    /// act only while it is not.
    int CurrentState() const { return _currentState; }
    /// The bound view's `IsVisible`; false without a view.
    bool ViewIsVisible() const;

    /// The bound view and model, or null until bound (or once gone).
    MVPViewComponent* view() const { return _view.Get(); }
    MVPModelComponent* model() const { return _model.Get(); }

    static constexpr Engine::StoredName<MVPPresenterComponent> STORED_NAME{
        "GameApp.GUI.MVPPresenterComponent"};
    static void Describe(Engine::TypeBuilder<MVPPresenterComponent>& t);

private:
    void SetViewHandler(MVPViewComponent* value);
    void SetModelHandler(MVPModelComponent* value);

    Engine::Ref<MVPViewComponent> _view;
    Engine::Ref<MVPModelComponent> _model;
    int _currentState = DEACTIVE_STATE;
};

} // namespace GameApp::GUI
