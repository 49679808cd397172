/*
 * Carries platform update messages from the global event bus to the loading screen. `Constructor`
 * subscribes the handlers; each update handler stores what it needs and then asks the presenter to
 * show a state. Completion or `Dispose` ends the subscriptions, with `_subscribed` making sure
 * that happens once. A denied permission opens an alert whose closing raises a restart.
 */
#include "game/GUI/Screens/LoadingScreen/LoadingScreenModel.h"

#include "app/Core/Messages/GUIMessages.h"
#include "app/Core/Messages/PermissionMessages.h"
#include "app/Core/Messages/TopLevelMessages.h"
#include "app/CoreComponents/GUI/MVPCore/MVPPresenterComponent.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/ui/UnitFraction.h"
#include "game/GUI/Screens/LoadingScreen/LoadingScreenPresenter.h"
#include "runtime/Events/GlobalEvent.h"

#include <memory>

namespace GameApp::GUI {

namespace {

// The alert's closed action: it may run after the screen is gone, the restart does not need it.
void RaiseRestart() {
    Messages::Restart::Call(std::make_shared<Messages::Restart>());
}

} // namespace

LoadingScreenModel::LoadingScreenModel() = default;
LoadingScreenModel::~LoadingScreenModel() = default;

void LoadingScreenModel::Constructor() {
    MVPModelComponent::Constructor();
    Quelmar::GlobalEvent* bus = Quelmar::GlobalEvent::Instance();
    if (bus == nullptr) {
        // Leaves `_subscribed` false, so a later release does nothing.
        return;
    }
    bus->Subscribe<PlatformMessages::Update>({this, &LoadingScreenModel::OnPlatformUpdate});
    bus->Subscribe<PlatformMessages::UpdateProgress>(
        {this, &LoadingScreenModel::OnPlatformUpdateProgress});
    bus->Subscribe<PlatformMessages::UpdateComplete>(
        {this, &LoadingScreenModel::OnPlatformUpdateComplete});
    bus->Subscribe<Messages::Permission::RequiredDenied>(
        {this, &LoadingScreenModel::OnRequiredPermissionDenied});
    _subscribed = true;
}

void LoadingScreenModel::Dispose() {
    UnsubscribePlatformEvent();
}

void LoadingScreenModel::UnsubscribePlatformEvent() {
    if (!_subscribed) {
        return;
    }
    // Cleared before the bus is looked up, so a second call returns early even if the bus was
    // gone. This is the usual case when `Dispose` follows a completed update.
    _subscribed = false;
    Quelmar::GlobalEvent* bus = Quelmar::GlobalEvent::Instance();
    if (bus == nullptr) {
        return;
    }
    // These pairs of object and method mirror those in `Constructor`; a handler added there needs
    // its line here too.
    bus->Unsubscribe<PlatformMessages::Update>({this, &LoadingScreenModel::OnPlatformUpdate});
    bus->Unsubscribe<PlatformMessages::UpdateProgress>(
        {this, &LoadingScreenModel::OnPlatformUpdateProgress});
    bus->Unsubscribe<PlatformMessages::UpdateComplete>(
        {this, &LoadingScreenModel::OnPlatformUpdateComplete});
    bus->Unsubscribe<Messages::Permission::RequiredDenied>(
        {this, &LoadingScreenModel::OnRequiredPermissionDenied});
}

void LoadingScreenModel::OnPlatformUpdate(const PlatformMessages::Update&) {
    if (MVPPresenterComponent* bound = presenter()) {
        bound->UpdatePresent(MVPPresenterComponent::DOWNLOADING_STATE);
    }
}

void LoadingScreenModel::OnPlatformUpdateProgress(const PlatformMessages::UpdateProgress& message) {
    // The progress is outside input: kept within 0..1, NaN as 0.
    _currentProgress = Engine::UnitFraction::Clamped(message.Progress).value;
    // Stored before the presenter is called, so a view refreshed by that call can read the new
    // progress and tag.
    _currentInfoTag = message.InfoTag;
    if (MVPPresenterComponent* bound = presenter()) {
        bound->UpdatePresent(MVPPresenterComponent::DOWNLOADING_STATE);
    }
}

void LoadingScreenModel::OnPlatformUpdateComplete(const PlatformMessages::UpdateComplete&) {
    // Also drops the permission handler, so a denial raised after completion no longer opens the
    // alert here.
    UnsubscribePlatformEvent();
    if (MVPPresenterComponent* bound = presenter()) {
        bound->UpdatePresent(MVPPresenterComponent::COMPLETE_STATE);
    }
}

void LoadingScreenModel::OnRequiredPermissionDenied(const Messages::Permission::RequiredDenied&) {
    // The text comes from a method of `LoadingScreenPresenter`. With no presenter, or one of
    // another type, the cast gives null and the alert is raised with an empty tag.
    auto* bound = dynamic_cast<LoadingScreenPresenter*>(presenter());
    const std::string tag = bound != nullptr ? bound->GetRequiredPermissionDeniedPresent() : "";
    // The opened callback is bound to this model, while the closed one is a free function that
    // needs no model.
    Messages::GUI::ShowAlert::Call(std::make_shared<Messages::GUI::ShowAlert>(
        tag, Messages::Callback(this, &LoadingScreenModel::OnPermissionAlertOpened),
        Messages::Callback(&RaiseRestart)));
}

void LoadingScreenModel::OnPermissionAlertOpened() {
    if (MVPPresenterComponent* bound = presenter()) {
        bound->UpdatePresent(MVPPresenterComponent::DEACTIVE_STATE);
    }
}

void LoadingScreenModel::Describe(Engine::TypeBuilder<LoadingScreenModel>& t) {
    t.Base<MVPModelComponent>();
}

} // namespace GameApp::GUI
