#pragma once

#include "engine/reflect/Value.h"

#include <string>

namespace GameApp {

/// The bridge to the device's native features: mail, store pages, the rating prompt, the activity
/// indicator and the share sheet. Its operations report nothing back.
class INativeWrapper {
public:
    virtual ~INativeWrapper() = default;

    /// True after the first `InitRateWindow`.
    virtual bool RateInitialized() const = 0;
    virtual void ShowMailClient(const std::string& email, const std::string& subject,
                                const std::string& body) = 0;
    /// Configures the rating prompt once; later calls do nothing.
    virtual void InitRateWindow(const std::string& appStoreId, const std::string& googlePlayId,
                                bool useIOSReview, bool requireInternetConnection,
                                bool useDebugMode, int minSessionCount, int minCustomEventsCount,
                                float delayAfterInstallInHours, float delayAfterLaunchInHours,
                                float postponeCooldownInHours, const std::string& title,
                                const std::string& message, const std::string& rateButtonTitle,
                                const std::string& postponeButtonTitle,
                                const std::string& rejectButtonTittle) = 0;
    /// Makes `alertAdapter` (the object through which the rating prompt shows itself) the
    /// prompt's window; does nothing before `InitRateWindow`.
    virtual void SetRateCustomWindow(const Engine::Value& alertAdapter) = 0;
    virtual void ShowRateWindow(bool force) = 0;
    virtual void OpenStoreUrl(const std::string& url) = 0;
    virtual void OpenStoreUrlByGameId(const std::string& gameId) = 0;
    virtual void ShowActivity(bool state) = 0;
    virtual void Share(const std::string& title, const std::string& text) = 0;
};

} // namespace GameApp
