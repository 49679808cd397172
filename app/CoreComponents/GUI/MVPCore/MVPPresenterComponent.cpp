/*
 * Stands between model and view: calls from the model arrive at `UpdatePresent` and go on to the
 * bound view, while the presenter remembers whether the window counts as active. Both links come
 * in through input points and are resolved at each use, so an unbound or vanished view simply ends
 * the call.
 */
#include "app/CoreComponents/GUI/MVPCore/MVPPresenterComponent.h"

#include "app/CoreComponents/GUI/MVPCore/MVPModelComponent.h"
#include "app/CoreComponents/GUI/MVPCore/MVPViewComponent.h"
#include "engine/describe/TypeBuilder.h"
#include "runtime/LogicComponent/ExecuteOrderAttribute.h"
#include "runtime/LogicComponent/HookKind.h"

namespace GameApp::GUI {

MVPPresenterComponent::MVPPresenterComponent() = default;
MVPPresenterComponent::~MVPPresenterComponent() = default;

void MVPPresenterComponent::Constructor() {
    SetView.Handler = {this, &MVPPresenterComponent::SetViewHandler};
    SetModel.Handler = {this, &MVPPresenterComponent::SetModelHandler};
}

void MVPPresenterComponent::Dispose() {
    LocalizationUnsubscribe();
}

void MVPPresenterComponent::Start() {
    // Subscribing comes first, so whatever `Presenter` sets off already finds the localization
    // handlers in place.
    LocalizationSubscribe();
    Presenter.Execute(this);
}

void MVPPresenterComponent::UpdatePresent(int state) {
    // Only two values are ever stored, not the state itself: `UpdatePresent(5)` records 1, while
    // `UpdatePresent(8)` and `UpdatePresent(7)` both record 0. It is recorded before the view is
    // called, and also when no view is bound.
    _currentState = state == DEACTIVE_STATE || state == CLOSE_STATE ? DEACTIVE_STATE : ACTIVE_STATE;
    if (MVPViewComponent* bound = view()) {
        bound->UpdateView(state);
    }
}

void MVPPresenterComponent::UpdatePresent() {
    if (MVPViewComponent* bound = view()) {
        bound->UpdateView();
    }
}

bool MVPPresenterComponent::ViewIsVisible() const {
    MVPViewComponent* bound = view();
    return bound != nullptr && bound->IsVisible();
}

void MVPPresenterComponent::SetViewHandler(MVPViewComponent* value) {
    _view = value;
}

void MVPPresenterComponent::SetModelHandler(MVPModelComponent* value) {
    _model = value;
}

void MVPPresenterComponent::Describe(Engine::TypeBuilder<MVPPresenterComponent>& t) {
    t.Base<Quelmar::LogicComponent>();
    t.Field("SetView", &MVPPresenterComponent::SetView);
    t.Field("SetModel", &MVPPresenterComponent::SetModel);
    t.Field("Presenter", &MVPPresenterComponent::Presenter);
    t.Method("Start", &MVPPresenterComponent::Start)
        .Attribute(Quelmar::HOOK_KIND_STR, Engine::Value::From(Quelmar::HookKind::StartHook))
        .Attribute(Quelmar::ExecuteOrderAttribute::ATTRIBUTE_STR, -1);
}

} // namespace GameApp::GUI
