#pragma once

#include <string>

namespace Engine {
class IRatingPromptAlertAdapter;
}

namespace GameApp {

/// The native bridge: the device's mail client, store pages, the rating prompt, the activity
/// indicator and the share sheet. Operations report nothing back. Main thread only.
class INativeWrapper {
public:
    virtual ~INativeWrapper() = default;

    /// True after the first `InitRateWindow`.
    virtual bool RateInitialized() const = 0;
    /// Opens the mail client with a message to `email`, its body followed by a device footer.
    virtual void ShowMailClient(const std::string& email, const std::string& subject,
                                const std::string& body) = 0;
    /// Configures the rating prompt once; later calls do nothing. Hours are turned into whole
    /// seconds rounded up.
    virtual void InitRateWindow(const std::string& appStoreId, const std::string& googlePlayId,
                                bool useIOSReview, bool requireInternetConnection,
                                bool useDebugMode, int minSessionCount, int minCustomEventsCount,
                                float delayAfterInstallInHours, float delayAfterLaunchInHours,
                                float postponeCooldownInHours, const std::string& title,
                                const std::string& message, const std::string& rateButtonTitle,
                                const std::string& postponeButtonTitle,
                                const std::string& rejectButtonTittle) = 0;
    /// After `InitRateWindow`: the prompt shows itself through `alertAdapter` (which must outlive
    /// that use). Before it: nothing.
    virtual void SetRateCustomWindow(Engine::IRatingPromptAlertAdapter* alertAdapter) = 0;
    /// After `InitRateWindow`: shows the prompt, at once with `force`, else when its conditions
    /// allow. Before it: nothing.
    virtual void ShowRateWindow(bool force) = 0;
    /// Opens a store address with the platform.
    virtual void OpenStoreUrl(const std::string& url) = 0;
    /// Opens the store page of the game with that package id.
    virtual void OpenStoreUrlByGameId(const std::string& gameId) = 0;
    /// Starts (small style) or stops the activity indicator.
    virtual void ShowActivity(bool state) = 0;
    /// Opens the share sheet.
    virtual void Share(const std::string& title, const std::string& text) = 0;
};

} // namespace GameApp
