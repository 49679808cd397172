#pragma once

#include "app/CoreComponents/GUI/MVPCore/MVPModelComponent.h"
#include "app/CoreComponents/Platform/PlatformMessages.h"
#include "engine/reflect/StoredName.h"
#include "runtime/Utility/IDisposable.h"

#include <string>

namespace GameApp::Messages::Permission {
class RequiredDenied;
}

namespace GameApp::GUI {

/// The model of the loading screen ("GameApp.GUI.LoadingScreenModel"): keeps the progress the
/// catalogue controller reports and drives the view through its presenter. Its construction hook
/// subscribes four bus handlers (`Update`, `UpdateProgress`, `UpdateComplete`,
/// `Permission.RequiredDenied`); the first `UpdateComplete` releases all four, so one visit of
/// the main scene reacts to one catalogue update. Disposal releases them when no update came.
///
/// Main thread only; handlers run inside the raise.
class LoadingScreenModel : public MVPModelComponent, public Quelmar::IDisposable {
public:
    LoadingScreenModel();
    ~LoadingScreenModel() override;

    /// The base hook, then the four subscriptions.
    void Constructor() override;
    /// Releases the subscriptions still held.
    void Dispose() override;

    /// The last reported progress, 0..1 (0 before any report).
    float CurrentProgress() const { return _currentProgress; }
    /// The localization tag of the step being done; empty until a report names one.
    const std::string& CurrentInfoTag() const { return _currentInfoTag; }

    /// Releases the four bus handlers together; nothing when they are released already.
    void UnsubscribePlatformEvent();

    static constexpr Engine::StoredName<LoadingScreenModel> STORED_NAME{
        "GameApp.GUI.LoadingScreenModel"};
    static void Describe(Engine::TypeBuilder<LoadingScreenModel>& t);

private:
    using PlatformMessages = PlatformBase::Platform::Messages;

    void OnPlatformUpdate(const PlatformMessages::Update& message);
    void OnPlatformUpdateProgress(const PlatformMessages::UpdateProgress& message);
    void OnPlatformUpdateComplete(const PlatformMessages::UpdateComplete& message);
    void OnRequiredPermissionDenied(const ::GameApp::Messages::Permission::RequiredDenied& message);
    void OnPermissionAlertOpened();

    float _currentProgress = 0.0f;
    std::string _currentInfoTag;
    bool _subscribed = false;
};

} // namespace GameApp::GUI
