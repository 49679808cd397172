#pragma once

#include "app/Core/Interfaces/INativeWrapper.h"

#include <functional>
#include <string>
#include <string_view>

namespace GameApp {

/// The native bridge over the device stand-ins of engine/services (`Engine::NativePlatform`,
/// `Engine::RatingPrompt`, each taken as current at the call).
///
/// The mail footer names the install's user id, which the hub owns: the bridge asks the
/// constructor's `userId` source, else the process-wide one set with `SetUserIdSource` (the hub
/// wires its `UserId` there), else writes an empty id.
class NativeWrapper : public INativeWrapper {
public:
    using UserIdSource = std::function<std::string()>;

    explicit NativeWrapper(UserIdSource userId = {});

    static void SetUserIdSource(UserIdSource source) { _defaultUserId = std::move(source); }

    /// The "mailto:" link `ShowMailClient` opens: the body with the device footer, subject and
    /// body percent-encoded as UTF-8 (a space is "%20"); the address is kept as given.
    static std::string MailLink(std::string_view email, std::string_view subject,
                                std::string_view body, std::string_view userId,
                                std::string_view deviceModel, std::string_view operatingSystem,
                                std::string_view appVersion);

    bool RateInitialized() const override { return _rateIsInitialized; }
    void ShowMailClient(const std::string& email, const std::string& subject,
                        const std::string& body) override;
    void InitRateWindow(const std::string& appStoreId, const std::string& googlePlayId,
                        bool useIOSReview, bool requireInternetConnection, bool useDebugMode,
                        int minSessionCount, int minCustomEventsCount,
                        float delayAfterInstallInHours, float delayAfterLaunchInHours,
                        float postponeCooldownInHours, const std::string& title,
                        const std::string& message, const std::string& rateButtonTitle,
                        const std::string& postponeButtonTitle,
                        const std::string& rejectButtonTittle) override;
    void SetRateCustomWindow(Engine::IRatingPromptAlertAdapter* alertAdapter) override;
    void ShowRateWindow(bool force) override;
    void OpenStoreUrl(const std::string& url) override;
    void OpenStoreUrlByGameId(const std::string& gameId) override;
    void ShowActivity(bool state) override;
    void Share(const std::string& title, const std::string& text) override;

    /// Hours as whole seconds, rounded up (0.5 h is 1800 s; a negative or non-finite value is 0).
    static long long HoursToSeconds(float hours);

private:
    std::string UserId() const;

    static inline UserIdSource _defaultUserId;
    UserIdSource _userId;
    bool _rateIsInitialized = false;
};

} // namespace GameApp
