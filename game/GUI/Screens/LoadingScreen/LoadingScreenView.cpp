/*
 * Shows the loading screen: a global message opens the window, then a routine fades the stages out
 * and in one after another and finally runs the message's completion. Separately, state numbers
 * passed to UpdateView fill the logos, the status line and the progress indicator, or close the
 * window. PrepareViewWidgets caches the status and progress widgets, so updates to them have no
 * effect until it has run; logos and stage groups are resolved from their stored references at
 * each use. A widget that cannot be found is skipped.
 */
#include "game/GUI/Screens/LoadingScreen/LoadingScreenView.h"

#include "app/Core/Messages/GUIMessages.h"
#include "app/Core/Utils/Tween.h"
#include "engine/assets/Font.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/async/RoutineWaits.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GUI/Screens/LoadingScreen/LoadingScreenPresenter.h"
#include "runtime/Events/GlobalEvent.h"
#include "runtime/Events/HandlerEvent.h"

#include <algorithm>
#include <utility>

namespace GameApp::GUI {

namespace {

// The scene object a stored reference names: the object itself, or the object of a component.
Engine::SceneObject* SceneObjectOf(const Quelmar::QuelObject& reference) {
    // A null object fails both casts below and ends at the null return, so callers need no check
    // of their own beforehand.
    Engine::Object* object = reference.Obj();
    if (auto* sceneObject = dynamic_cast<Engine::SceneObject*>(object)) {
        return sceneObject;
    }
    if (auto* component = dynamic_cast<Engine::Component*>(object)) {
        return &component->GetSceneObject();
    }
    return nullptr;
}

// The `T` a stored reference names: the component itself, or the first `T` on a named object.
template <class T>
T* ComponentOf(const Quelmar::QuelObject& reference) {
    // The direct match comes first so that a reference to one particular component wins over the
    // first T on its object. Failing that, the owner is searched, so a reference to an Image can
    // still lead to a CanvasGroup beside it.
    if (T* component = reference.Get<T>()) {
        return component;
    }
    Engine::SceneObject* sceneObject = SceneObjectOf(reference);
    return sceneObject != nullptr ? sceneObject->GetComponent<T>() : nullptr;
}

} // namespace

LoadingScreenView::LoadingScreenView() = default;
LoadingScreenView::~LoadingScreenView() = default;

void LoadingScreenView::Constructor() {
    MVPViewComponent::Constructor();
    if (Quelmar::GlobalEvent* bus = Quelmar::GlobalEvent::Instance()) {
        // No method is named here: the bus has to find the handler through the attribute that
        // Describe puts on OnShowLoadingScreen.
        bus->Subscribe(this);
        _showSubscribed = true;
    }
}

void LoadingScreenView::Dispose() {
    if (!_showSubscribed) {
        return;
    }
    // Cleared before the bus lookup, so a second Dispose returns at the check above.
    _showSubscribed = false;
    if (Quelmar::GlobalEvent* bus = Quelmar::GlobalEvent::Instance()) {
        bus->Unsubscribe(this);
    }
}

void LoadingScreenView::PrepareViewWidgets() {
    _processInfoText = ComponentOf<Engine::Text>(_currentProcessInfoText);
    Engine::SceneObject* progress = SceneObjectOf(_dowloadingProgress);
    _progressObject = progress;
    if (progress != nullptr) {
        // The indicator is hidden until the first update: look below inactive objects too.
        _progressImage = progress->GetComponentInChildren<Engine::Image>(true);
        _progressText = progress->GetComponentInChildren<Engine::Text>(true);
    }
}

void LoadingScreenView::OpenView(Action complete) {
    // The base opening shows the window, fades it in and makes it interactable; the stages
    // follow in the frame it ends.
    MVPViewComponent::OpenView(
        [self = Engine::Ref<LoadingScreenView>(this), complete = std::move(complete)] {
            if (LoadingScreenView* alive = self.Get()) {
                // complete is const inside this non-mutable lambda, so StartStages receives a
                // copy.
                alive->StartStages(complete);
            }
        });
}

void LoadingScreenView::CloseView(Action complete) {
    // Hidden before the base closing begins, so the indicators do not take part in its fade.
    HideAllIndicators();
    MVPViewComponent::CloseView(std::move(complete));
}

void LoadingScreenView::UpdateView() {
    LoadingScreenPresenter* bound = LoadingPresenter();
    Engine::Text* label = _progressText.Get();
    // A call before the widgets are prepared or a presenter is bound does nothing. The label's
    // text is left alone here because it depends on the progress, which DOWNLOADING_STATE writes.
    if (bound == nullptr || label == nullptr) {
        return;
    }
    if (Engine::Font* font = bound->GetDownloadPresent()) {
        label->SetFont(font);
    }
}

void LoadingScreenView::UpdateView(int state) {
    LoadingScreenPresenter* bound = LoadingPresenter();
    switch (state) {
    case MVPPresenterComponent::PREPARE_STATE: {
        if (bound == nullptr) {
            return;
        }
        if (auto* logo = ComponentOf<Engine::Image>(_ztLogoImage)) {
            // A null picture is passed on as it is, whereas a null font is skipped in
            // UpdateProcessInfo.
            logo->SetSprite(bound->GetZTLogoPresent());
        }
        if (auto* logo = ComponentOf<Engine::Image>(_gameLogoImage)) {
            logo->SetSprite(bound->GetGameLogoPresent());
        }
        const Quelmar::LocalizedText prepare = bound->GetPrepareStatusPresent();
        UpdateProcessInfo(prepare.Text, dynamic_cast<Engine::Font*>(prepare.Font.Get()));
        break;
    }
    case MVPPresenterComponent::DOWNLOADING_STATE: {
        if (bound == nullptr) {
            return;
        }
        if (Engine::SceneObject* progress = _progressObject.Get()) {
            // Switched on at each update, which also brings the indicator back after
            // HideAllIndicators.
            progress->SetActive(true);
        }
        const Quelmar::LocalizedText status = bound->GetDownloadingStatusPresent();
        UpdateProcessInfo(status.Text, dynamic_cast<Engine::Font*>(status.Font.Get()));
        if (Engine::Image* bar = _progressImage.Get()) {
            // Bar and label share one value in different forms: 0.375 is the fill amount here,
            // while the label below gets 38.
            bar->SetFillAmount(bound->GetDownloadingProgressValue());
        }
        if (Engine::Text* label = _progressText.Get()) {
            label->SetText(bound->GetDownloadingProgressPresent());
        }
        break;
    }
    // Needs no presenter, so unlike the other two states it works when none is bound.
    case MVPPresenterComponent::COMPLETE_STATE:
        CloseView();
        break;
    default:
        break;
    }
}

void LoadingScreenView::UpdateProcessInfo(const std::string& text, Engine::Font* font) {
    Engine::Text* status = _processInfoText.Get();
    if (status == nullptr) {
        return;
    }
    // An empty text is written too and so clears the line, while a null font leaves the current
    // one in place.
    status->SetText(text);
    if (font != nullptr) {
        status->SetFont(font);
    }
}

void LoadingScreenView::HideAllIndicators() {
    if (Engine::Text* status = _processInfoText.Get()) {
        status->GetSceneObject().SetActive(false);
    }
    if (Engine::SceneObject* progress = _progressObject.Get()) {
        progress->SetActive(false);
    }
}

void LoadingScreenView::OnDestroy() {
    Engine::RoutineScheduler& scheduler = Engine::RoutineScheduler::Current();
    // The tween callbacks of a running sequence hold a raw this, so each run must be stopped
    // before the view is gone.
    for (Engine::RoutineHandle sequence : _sequences) {
        scheduler.Stop(sequence);
    }
    _sequences.clear();
    MVPViewComponent::OnDestroy();
}

void LoadingScreenView::OnShowLoadingScreen(const Messages::GUI::ShowLoadingScreen& message) {
    OpenView(message.Complete);
}

void LoadingScreenView::StartStages(Action complete) {
    Engine::RoutineScheduler& scheduler = Engine::RoutineScheduler::Current();
    // A show message can arrive while an earlier sequence still runs, hence a list. Finished
    // handles are dropped here so it does not grow with each show; runs still going are left to
    // continue.
    std::erase_if(_sequences,
                  [&scheduler](Engine::RoutineHandle run) { return !scheduler.IsRunning(run); });
    Engine::RoutineHandle run = scheduler.Start(routineHost(), StagesRoutine(std::move(complete)));
    // A run that is already over when Start returns needs no stopping later and is not tracked.
    if (scheduler.IsRunning(run)) {
        _sequences.push_back(run);
    }
}

Engine::Routine LoadingScreenView::StagesRoutine(Action complete) {
    using Quelmar::Utils::Tween;
    // Read once, so a change of openViewTime during the run does not mix durations. With 0.5 s the
    // laugh comes about 1.5 s after this point (hold, logo out, hero in) and the completion after
    // about 3 s.
    const float time = openViewTime;
    // Each step ends in the frame the next one starts; a window whose container went away
    // stops here, as the base fades do.
    co_await Engine::WaitForSeconds(time);
    // Repeated after each wait, because the container can vanish during any of them. Leaving early
    // also leaves complete uncalled.
    if (viewCanvasGroup() == nullptr) {
        co_return;
    }
    co_await Tween::Float(1.0f, 0.0f, time,
                          [this](float alpha) { SetStageAlpha(_ztStateCanvasGroup, alpha); });
    if (viewCanvasGroup() == nullptr) {
        co_return;
    }
    // Starts once the previous fade has ended, so the stages follow one another rather than
    // cross-fade.
    co_await Tween::Float(0.0f, 1.0f, time,
                          [this](float alpha) { SetStageAlpha(_ruboStateCanvasGroup, alpha); });
    if (viewCanvasGroup() == nullptr) {
        co_return;
    }
    // Looked up now rather than at the start, since the presenter may have changed during the
    // waits. Without one the laugh is skipped and the timing stays the same.
    if (LoadingScreenPresenter* bound = LoadingPresenter()) {
        bound->RuboLaughEvent();
    }
    co_await Engine::WaitForSeconds(time);
    if (viewCanvasGroup() == nullptr) {
        co_return;
    }
    co_await Tween::Float(1.0f, 0.0f, time,
                          [this](float alpha) { SetStageAlpha(_ruboStateCanvasGroup, alpha); });
    if (viewCanvasGroup() == nullptr) {
        co_return;
    }
    co_await Tween::Float(0.0f, 1.0f, time,
                          [this](float alpha) { SetStageAlpha(_loadingStateCanvasGroup, alpha); });
    if (viewCanvasGroup() == nullptr) {
        co_return;
    }
    // Comes before the completion, so the progress label already has its font, if the language
    // gives one, when the caller carries on.
    UpdateView();
    if (complete) {
        complete();
    }
}

LoadingScreenPresenter* LoadingScreenView::LoadingPresenter() const {
    return dynamic_cast<LoadingScreenPresenter*>(presenter());
}

void LoadingScreenView::SetStageAlpha(const Quelmar::QuelObject& stage, float alpha) {
    // The group is resolved on each tween step, so one that disappears during a fade is skipped
    // from then on.
    if (auto* group = ComponentOf<Engine::CanvasGroup>(stage)) {
        group->alpha = std::clamp(alpha, 0.0f, 1.0f);
    }
}

void LoadingScreenView::Describe(Engine::TypeBuilder<LoadingScreenView>& t) {
    using Engine::MemberAccess;
    t.Base<MVPViewComponent>();
    // Only the stored references are described as fields; the cached widgets, the sequence handles
    // and the subscription flag are run-time state.
    t.Field("_dowloadingProgress", &LoadingScreenView::_dowloadingProgress, MemberAccess::Private)
        .Serialize();
    t.Field("_currentProcessInfoText", &LoadingScreenView::_currentProcessInfoText,
            MemberAccess::Private)
        .Serialize();
    t.Field("_ztLogoImage", &LoadingScreenView::_ztLogoImage, MemberAccess::Private).Serialize();
    t.Field("_gameLogoImage", &LoadingScreenView::_gameLogoImage, MemberAccess::Private)
        .Serialize();
    t.Field("_ztStateCanvasGroup", &LoadingScreenView::_ztStateCanvasGroup, MemberAccess::Private)
        .Serialize();
    t.Field("_ruboStateCanvasGroup", &LoadingScreenView::_ruboStateCanvasGroup,
            MemberAccess::Private)
        .Serialize();
    t.Field("_loadingStateCanvasGroup", &LoadingScreenView::_loadingStateCanvasGroup,
            MemberAccess::Private)
        .Serialize();
    // The attribute marks the method as a bus handler. Subscribe(this) in Constructor depends on
    // this entry, so without it the show message would not reach the view.
    t.Method("OnShowLoadingScreen", &LoadingScreenView::OnShowLoadingScreen, MemberAccess::Private)
        .Attribute(Quelmar::GlobalEvent::HandlerEvent::NAME);
}

} // namespace GameApp::GUI
