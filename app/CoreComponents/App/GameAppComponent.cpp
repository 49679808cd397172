/*
 * Runs the start-up sequence of the process. Start makes sure the feature switches exist and then
 * either skips ahead or launches StartUp, which waits for the records, the services and the
 * sign-in in turn. Prepared continues from there, by way of the language window if needed, to the
 * Initialized message. Its callback returns here at last and fires CanInitialize.
 */
#include "app/CoreComponents/App/GameAppComponent.h"

#include "app/Core/GameApp.h"
#include "app/Core/Messages/GUIMessages.h"
#include "app/Core/Messages/LocalizationMessages.h"
#include "app/Core/Messages/TopLevelMessages.h"
#include "app/Core/Records/GameCommonSettingStorage.h"
#include "engine/device/DeviceState.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/services/BackendServices.h"
#include "engine/text/Format.h"

#include <exception>
#include <memory>
#include <stdexcept>
#include <string_view>

namespace GameApp {

namespace {

constexpr int TARGET_FRAME_RATE = 60;

void LogFailure(std::string_view format, const std::exception& failure) {
    Engine::Debug::LogError(Engine::Format(format, std::string_view(failure.what())));
}

} // namespace

void GameAppComponent::Start() {
    Engine::Debug::Log("[GameApp]: start");
    GameApp& hub = GameApp::Instance();
    // The switches live in the hub, not in this component, so they outlast a scene reload and are
    // built only when absent.
    if (!hub.Statuses.has_value()) {
        BuildStatuses();
    }
    if (hub.Statuses->AppLaunched) {
        PreInitialize.Execute();
        SkipInitialize.Execute();
        return;
    }
    // StartUp is static and receives a Ref instead of using this, which lets it notice after each
    // wait that the component is gone.
    _startUp = StartUp(Engine::Ref<GameAppComponent>(this));
}

void GameAppComponent::BuildStatuses() const {
    const Setting* local =
        Settings.VariableWasSet() ? Settings.Value().GetSetting(GameApp::LOCAL_SET_STR) : nullptr;
    // Supplies the value of a switch by name. Without a local setting each name gives false, so a
    // missing configuration leaves the features it is asked about off.
    GameApp::Instance().Statuses.emplace([local](std::string_view name) {
        if (local == nullptr) {
            return false;
        }
        try {
            return local->Get<bool>(name);
        } catch (const std::logic_error& failure) {
            // An authored parameter of another type counts as a missing switch.
            Engine::Debug::LogError(failure.what());
            return false;
        }
    });
}

Engine::Task<> GameAppComponent::StartUp(Engine::Ref<GameAppComponent> self) {
    // The hub is asked for again after every wait; nothing of this component is touched after a
    // wait unless it is still there.
    try {
        co_await GameApp::Instance().LoadStorages();
    } catch (const std::exception& failure) {
        LogFailure("[GameAppComponent]: wrong storages load [{0}]", failure);
    }
    if (self.Get() == nullptr) {
        co_return;
    }
    try {
        co_await GameApp::Instance().BackendServices().Initialize();
    } catch (const std::exception& failure) {
        LogFailure("[GameAppComponent]: wrong backend services initialize [{0}]", failure);
    }
    if (self.Get() == nullptr) {
        co_return;
    }
    Engine::BackendServices& backend = GameApp::Instance().BackendServices();
    // Services that failed to initialize are not asked to sign in, and a player already signed in
    // is not signed in again. Either way start-up goes on to Prepared.
    if (backend.State() == Engine::BackendState::Initialized && !backend.IsSignedIn()) {
        try {
            co_await backend.SignInAnonymouslyAsync();
        } catch (const std::exception& failure) {
            LogFailure("[GameAppComponent]: wrong backend services authentification [{0}]",
                       failure);
        }
        if (self.Get() == nullptr) {
            co_return;
        }
    }
    self.Get()->Prepared();
}

void GameAppComponent::Prepared() {
    if (Engine::DeviceState* device = Engine::DeviceState::TryCurrent()) {
        device->SetTargetFrameRate(TARGET_FRAME_RATE);
        device->SetSleepTimeout(Engine::DeviceState::NEVER_SLEEP);
    }
    if (Engine::Input* input = Engine::Input::Current()) {
        input->SetMultiTouchEnabled(false);
    }
    PreInitialize.Execute();
    // A negative id means that no language has been chosen. The return leaves start-up waiting:
    // only the window's callback, LanguageWindowClosed, carries it on to RaiseInitialized.
    if (GameApp::Instance().CommonSetting().LanguageId < 0) {
        Messages::GUI::ShowLanguagesWindow::Call(
            std::make_shared<Messages::GUI::ShowLanguagesWindow>(
                Messages::Callback(),
                Messages::Callback(this, &GameAppComponent::LanguageWindowClosed)));
        return;
    }
    RaiseInitialized();
}

void GameAppComponent::LanguageWindowClosed() {
    // The window may close without a choice. The id is then still negative and language 0 is set,
    // before Initialized goes out.
    if (GameApp::Instance().CommonSetting().LanguageId < 0) {
        Messages::Localization::SetLanguage::Call(
            std::make_shared<Messages::Localization::SetLanguage>(0));
    }
    RaiseInitialized();
}

void GameAppComponent::RaiseInitialized() {
    // The callback travels with the message: CommonAppController passes it to the loading screen,
    // and CanInitialize fires when it is called.
    Messages::Initialized::Call(std::make_shared<Messages::Initialized>(
        Messages::Callback(this, &GameAppComponent::InitializedCallback)));
}

void GameAppComponent::InitializedCallback() {
    CanInitialize.Execute();
}

} // namespace GameApp
