/*
 * Introduces the model to its presenter and passes refresh requests on. The handler is set in
 * `Constructor`, before the start hook sends the model out, so a presenter can answer at once; the
 * answer is kept as a reference and resolved again at each use.
 */
#include "app/CoreComponents/GUI/MVPCore/MVPModelComponent.h"

#include "app/CoreComponents/GUI/MVPCore/MVPPresenterComponent.h"
#include "engine/describe/TypeBuilder.h"
#include "runtime/LogicComponent/ExecuteOrderAttribute.h"
#include "runtime/LogicComponent/HookKind.h"

namespace GameApp::GUI {

MVPModelComponent::MVPModelComponent() = default;
MVPModelComponent::~MVPModelComponent() = default;

void MVPModelComponent::Constructor() {
    SetPresenter.Handler = {this, &MVPModelComponent::SetPresenterHandler};
}

void MVPModelComponent::Start() {
    Model.Execute(this);
}

void MVPModelComponent::UpdateModel() {
    if (MVPPresenterComponent* bound = presenter()) {
        // This is the overload without a state, so the presenter's base version refreshes the view
        // and leaves `CurrentState` as it was.
        bound->UpdatePresent();
    }
}

void MVPModelComponent::SetPresenterHandler(MVPPresenterComponent* value) {
    _presenter = value;
}

void MVPModelComponent::Describe(Engine::TypeBuilder<MVPModelComponent>& t) {
    t.Base<Quelmar::LogicComponent>();
    t.Field("SetPresenter", &MVPModelComponent::SetPresenter);
    t.Field("Model", &MVPModelComponent::Model);
    t.Method("Start", &MVPModelComponent::Start)
        .Attribute(Quelmar::HOOK_KIND_STR, Engine::Value::From(Quelmar::HookKind::StartHook))
        .Attribute(Quelmar::ExecuteOrderAttribute::ATTRIBUTE_STR, -2);
}

} // namespace GameApp::GUI
