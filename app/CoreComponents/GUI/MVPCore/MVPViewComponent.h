#pragma once

#include "engine/async/Routine.h"
#include "engine/async/RoutineHandle.h"
#include "engine/object/Ref.h"
#include "engine/reflect/Delegate.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/OutputPoint.h"
#include "runtime/Utility/QuelObject.h"

#include <vector>

namespace Engine {
class CanvasGroup;
template <class T>
class TypeBuilder;
} // namespace Engine

namespace GameApp::GUI {

class MVPPresenterComponent;

/// The view of a screen or window ("GameApp.GUI.MVPViewComponent"): owns the widgets and shows
/// or hides the window by fading the canvas group of its container. Its start hook (execute
/// order 0: after every model and presenter) sends the view itself on `View`, resolves the
/// container's canvas group, binds the optional outside-area button to `ViewAreaClick` and runs
/// `PrepareViewWidgets`.
///
/// Fades are routines on the logic host, checked against the container every frame: a container
/// destroyed mid-fade ends the fade without its final steps, and destroying the view stops its
/// fades. Openings and closings do not cancel each other. Main thread only.
class MVPViewComponent : public Quelmar::LogicComponent {
public:
    using Action = Engine::Delegate<void()>;

    MVPViewComponent();
    ~MVPViewComponent() override;

    /// Stores the presenter ("Set Presenter Link").
    Quelmar::INPUT_POINT<MVPPresenterComponent*> SetPresenter;
    /// Sends the view itself at the start hook ("Out View Link (Call at Start)").
    Quelmar::OUTPUT_POINT<MVPViewComponent*> View;

    /// The window's root: a canvas group whose alpha, interactivity and raycast blocking the
    /// fades drive, and whose scene object is switched on and off.
    Quelmar::QuelObject viewContainer;
    /// Optional button covering the area outside the window; its click runs `ViewAreaClick`.
    Quelmar::QuelObject areaButton;
    /// Fade-in and fade-out times, seconds of scaled time.
    float openViewTime = 0.25f;
    float closeViewTime = 0.25f;

    /// Run when an opening begins / when a closing has finished; either may be empty. Show
    /// messages store their opened and closed actions here, and they stay until the next one.
    Action viewHasOpen;
    Action viewHasClose;

    /// Assigns the `SetPresenter` handler. A derived view calls it first.
    void Constructor() override;
    /// Derived views bind their buttons and toggles here; empty in the base.
    virtual void PrepareViewWidgets() {}
    /// The start hook (see the class).
    virtual void Start();
    /// `CloseView` without completion action; windows override it to close through the model.
    virtual void ViewAreaClick();
    /// Runs `viewHasOpen`, becomes visible with the container active, fades alpha 0 -> 1 over
    /// `openViewTime`, then makes the group interactable and raycast-blocking, runs
    /// `UpdateView()` and `complete`.
    virtual void OpenView(Action complete = {});
    /// Makes the group not interactable at once, fades alpha 1 -> 0 over `closeViewTime`, then
    /// stops blocking raycasts, deactivates the container, becomes invisible and runs `complete`
    /// and `viewHasClose`.
    virtual void CloseView(Action complete = {});
    /// What a view does with a window's show message: ignored (false) while `IsVisible`;
    /// otherwise stores `opened` in `viewHasOpen` and `closed` in `viewHasClose` and opens
    /// without completion action (true).
    bool OpenOnShow(Action opened, Action closed);
    /// Derived views refresh their widgets; empty in the base.
    virtual void UpdateView() {}
    /// States 0 `Activate`, 1 `Deactivate`, 5 `CloseView`, 7 `Hide`, 8 `OpenView`; the others
    /// do nothing here.
    virtual void UpdateView(int state);
    /// The container becomes active and interactable.
    virtual void Activate();
    /// The container stays (or becomes) active and not interactable.
    virtual void Deactivate();
    /// The container becomes inactive at once; alpha, interactivity and `IsVisible` stay.
    virtual void Hide();

    /// True from the start of an opening until the end of a closing.
    bool IsVisible() const { return _isVisible; }
    /// The bound presenter, or null until bound (or once gone).
    MVPPresenterComponent* presenter() const { return _presenter.Get(); }
    /// The container's canvas group, resolved at the start hook; null before, without one, or
    /// once it is gone.
    Engine::CanvasGroup* viewCanvasGroup() const { return _viewCanvasGroup.Get(); }

    static constexpr Engine::StoredName<MVPViewComponent> STORED_NAME{
        "GameApp.GUI.MVPViewComponent"};
    static void Describe(Engine::TypeBuilder<MVPViewComponent>& t);

protected:
    /// Stops the running fades: their frames hold this view.
    void OnDestroy() override;

private:
    void SetPresenterHandler(MVPPresenterComponent* value);
    void RunFade(Engine::Routine fade);
    Engine::Routine OpenRoutine(Action complete);
    Engine::Routine CloseRoutine(Action complete);
    void SetAlpha(float alpha) const;

    Engine::Ref<MVPPresenterComponent> _presenter;
    Engine::Ref<Engine::CanvasGroup> _viewCanvasGroup;
    std::vector<Engine::RoutineHandle> _fades;
    bool _isVisible = false;
};

} // namespace GameApp::GUI
