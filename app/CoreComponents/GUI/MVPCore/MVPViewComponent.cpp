/*
 * Shows and hides a window by running fades over the canvas group found at the start hook. States
 * from the presenter are mapped to opening, closing or direct switches; openings and closings go
 * through `RunFade`, which keeps the handles so that `OnDestroy` can stop them. The visibility
 * flag spans the whole cycle, from the start of an opening to the last step of a closing, and
 * `OpenOnShow` relies on it to turn away repeated show requests. The group is looked up anew at
 * each use because it can vanish on its own.
 */
#include "app/CoreComponents/GUI/MVPCore/MVPViewComponent.h"

#include "app/Core/Utils/Tween.h"
#include "app/CoreComponents/GUI/MVPCore/MVPPresenterComponent.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "runtime/LogicComponent/ExecuteOrderAttribute.h"
#include "runtime/LogicComponent/HookKind.h"

#include <algorithm>

namespace GameApp::GUI {

MVPViewComponent::MVPViewComponent() = default;
MVPViewComponent::~MVPViewComponent() = default;

void MVPViewComponent::Constructor() {
    SetPresenter.Handler = {this, &MVPViewComponent::SetPresenterHandler};
}

void MVPViewComponent::Start() {
    // The view is sent out before its canvas group is resolved, so whatever this runs at once
    // still gets null from `viewCanvasGroup()`.
    View.Execute(this);
    _viewCanvasGroup = viewContainer.Get<Engine::CanvasGroup>();
    if (!_viewCanvasGroup) {
        // The hook carries on after the error: the area button and the widgets are still bound,
        // and the methods that need the group skip their work on it.
        Engine::Debug::LogError("[MVPViewComponent]: view container of [" + GetName() +
                                "] is no canvas group, the view cannot be shown");
    }
    if (auto* button = areaButton.Get<Engine::Button>()) {
        // The button may outlive the view.
        button->onClick.AddListener([self = Engine::Ref<MVPViewComponent>(this)] {
            if (MVPViewComponent* alive = self.Get()) {
                alive->ViewAreaClick();
            }
        });
    }
    PrepareViewWidgets();
}

void MVPViewComponent::ViewAreaClick() {
    CloseView();
}

void MVPViewComponent::OpenView(Action complete) {
    // Runs at every opening, also when the view is already visible, and before the flag and the
    // container change.
    if (viewHasOpen) {
        viewHasOpen();
    }
    // Set before the fade rather than after it, so a show message that arrives during the fade is
    // refused by `OpenOnShow`.
    _isVisible = true;
    if (Engine::CanvasGroup* group = viewCanvasGroup()) {
        group->GetSceneObject().SetActive(true);
    }
    RunFade(OpenRoutine(std::move(complete)));
}

void MVPViewComponent::CloseView(Action complete) {
    if (Engine::CanvasGroup* group = viewCanvasGroup()) {
        // Input ends with the click that closes, not with the fade. Raycasts stay blocked until
        // the fade is over, so clicks in the meantime do not reach what lies behind the window.
        group->interactable = false;
    }
    RunFade(CloseRoutine(std::move(complete)));
}

bool MVPViewComponent::OpenOnShow(Action opened, Action closed) {
    if (_isVisible) {
        return false;
    }
    // Both actions must be stored before `OpenView`, which runs `viewHasOpen` as its first step.
    viewHasOpen = std::move(opened);
    viewHasClose = std::move(closed);
    OpenView();
    return true;
}

void MVPViewComponent::UpdateView(int state) {
    switch (state) {
    case MVPPresenterComponent::ACTIVE_STATE:
        Activate();
        break;
    case MVPPresenterComponent::DEACTIVE_STATE:
        Deactivate();
        break;
    case MVPPresenterComponent::CLOSE_STATE:
        CloseView();
        break;
    case MVPPresenterComponent::HIDE_STATE:
        Hide();
        break;
    case MVPPresenterComponent::OPEN_STATE:
        OpenView();
        break;
    // States 2, 3, 4 and 6 and the numbers added by derived presenters end here; a derived view
    // that overrides this method has to call the base to keep the five cases above.
    default:
        break;
    }
}

void MVPViewComponent::Activate() {
    if (Engine::CanvasGroup* group = viewCanvasGroup()) {
        // Needed after `Hide` or a finished closing, both of which switch the object off. Alpha is
        // not touched here; only the fades write it.
        group->GetSceneObject().SetActive(true);
        group->interactable = true;
    }
}

void MVPViewComponent::Deactivate() {
    if (Engine::CanvasGroup* group = viewCanvasGroup()) {
        group->GetSceneObject().SetActive(true);
        group->interactable = false;
    }
}

void MVPViewComponent::Hide() {
    if (Engine::CanvasGroup* group = viewCanvasGroup()) {
        group->GetSceneObject().SetActive(false);
    }
}

void MVPViewComponent::OnDestroy() {
    Engine::RoutineScheduler& scheduler = Engine::RoutineScheduler::Current();
    for (Engine::RoutineHandle fade : _fades) {
        scheduler.Stop(fade);
    }
    _fades.clear();
}

void MVPViewComponent::SetPresenterHandler(MVPPresenterComponent* value) {
    _presenter = value;
}

void MVPViewComponent::RunFade(Engine::Routine fade) {
    Engine::RoutineScheduler& scheduler = Engine::RoutineScheduler::Current();
    // Handles of finished fades are dropped before a new one is added, so the list does not grow
    // with each opening: after ten completed fades, the next call leaves one handle at most.
    std::erase_if(_fades,
                  [&scheduler](Engine::RoutineHandle run) { return !scheduler.IsRunning(run); });
    Engine::RoutineHandle run = scheduler.Start(routineHost(), std::move(fade));
    // A fade that has already ended when `Start` returns needs no handle, as there is nothing left
    // to stop.
    if (scheduler.IsRunning(run)) {
        _fades.push_back(run);
    }
}

// `complete` is taken by value so that it lives in the routine's frame across the wait; a
// reference to the caller's argument could dangle.
Engine::Routine MVPViewComponent::OpenRoutine(Action complete) {
    co_await Quelmar::Utils::Tween::Float(0.0f, 1.0f, openViewTime,
                                          [this](float alpha) { SetAlpha(alpha); });
    // Looked up after the wait, since the group may have been destroyed meanwhile; in that case
    // neither the refresh nor `complete` runs.
    Engine::CanvasGroup* group = viewCanvasGroup();
    if (group == nullptr) {
        co_return;
    }
    group->interactable = true;
    group->blocksRaycasts = true;
    // The widgets are refreshed before `complete`, so the caller's action finds them up to date.
    UpdateView();
    if (complete) {
        complete();
    }
}

Engine::Routine MVPViewComponent::CloseRoutine(Action complete) {
    co_await Quelmar::Utils::Tween::Float(1.0f, 0.0f, closeViewTime,
                                          [this](float alpha) { SetAlpha(alpha); });
    Engine::CanvasGroup* group = viewCanvasGroup();
    if (group == nullptr) {
        co_return;
    }
    group->blocksRaycasts = false;
    group->GetSceneObject().SetActive(false);
    // Cleared before the two actions below, so both see the container inactive and `IsVisible()`
    // false.
    _isVisible = false;
    if (complete) {
        complete();
    }
    if (viewHasClose) {
        viewHasClose();
    }
}

void MVPViewComponent::SetAlpha(float alpha) const {
    if (Engine::CanvasGroup* group = viewCanvasGroup()) {
        // The clamp keeps the stored alpha within 0 and 1 whatever the tween passes: 1.02 would be
        // stored as 1.
        group->alpha = std::clamp(alpha, 0.0f, 1.0f);
    }
}

void MVPViewComponent::Describe(Engine::TypeBuilder<MVPViewComponent>& t) {
    t.Base<Quelmar::LogicComponent>();
    t.Field("SetPresenter", &MVPViewComponent::SetPresenter);
    t.Field("View", &MVPViewComponent::View);
    // The container, the button and the two times are described along with the points; the
    // visibility flag and the running fades are left out, as they are state of the running view.
    t.Field("viewContainer", &MVPViewComponent::viewContainer);
    t.Field("areaButton", &MVPViewComponent::areaButton);
    t.Field("openViewTime", &MVPViewComponent::openViewTime);
    t.Field("closeViewTime", &MVPViewComponent::closeViewTime);
    t.Method("Start", &MVPViewComponent::Start)
        .Attribute(Quelmar::HOOK_KIND_STR, Engine::Value::From(Quelmar::HookKind::StartHook))
        .Attribute(Quelmar::ExecuteOrderAttribute::ATTRIBUTE_STR, 0);
}

} // namespace GameApp::GUI
