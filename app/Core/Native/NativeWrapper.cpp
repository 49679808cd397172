/*
 * Turns the game's requests into calls on the current platform and rating prompt services, and
 * adds what those calls need: an encoded mail link, delays in seconds and a guard around the
 * rating prompt. `InitRateWindow` has to run first, because the other two rating methods do
 * nothing until it has set `_rateIsInitialized`. The user id is fetched through a callback each
 * time a mail is opened, so its source can be wired after the bridge is built.
 */
#include "app/Core/Native/NativeWrapper.h"

#include "engine/log/Debug.h"
#include "engine/services/NativePlatform.h"
#include "engine/services/RatingPrompt.h"

#include <algorithm>
#include <cmath>

namespace GameApp {

namespace {

// Percent-encodes every byte of the UTF-8 text except the unreserved characters, so a space is
// "%20" and "+" is "%2B" (mail clients read a "+" in a mailto query as a plus, not a space).
std::string EscapeMailPart(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string escaped;
    // One byte grows to at most three characters ("%XX"), so the text never outgrows this
    // reservation.
    escaped.reserve(text.size() * 3);
    for (const char ch : text) {
        // `char` may be signed, and a byte such as 0xC3 would then be negative and index `HEX` out
        // of range. As unsigned it splits into 12 and 3, so "é" (C3 A9) becomes "%C3%A9".
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' ||
                                c == '~';
        if (unreserved) {
            escaped += ch;
        } else {
            escaped += '%';
            escaped += HEX[c >> 4];
            escaped += HEX[c & 0x0F];
        }
    }
    return escaped;
}

} // namespace

NativeWrapper::NativeWrapper(UserIdSource userId)
    : _userId(std::move(userId)) {}

// The instance's own source wins even when it returns an empty string; the shared one is asked
// only if the constructor got none.
std::string NativeWrapper::UserId() const {
    if (_userId) {
        return _userId();
    }
    return _defaultUserId ? _defaultUserId() : std::string();
}

std::string NativeWrapper::MailLink(std::string_view email, std::string_view subject,
                                    std::string_view body, std::string_view userId,
                                    std::string_view deviceModel, std::string_view operatingSystem,
                                    std::string_view appVersion) {
    // The footer is joined on before the escaping below, so its line breaks reach the link as
    // "%0A" just like those of the body.
    std::string text(body);
    text += "\n\n\n\n";
    text += "\n\n****Please Do Not Modify This****\n";
    text += "GameInstanceId: ";
    text += userId;
    text += "\nModel: ";
    text += deviceModel;
    text += "\nOS: ";
    text += operatingSystem;
    text += "\nVersion: ";
    text += appVersion;
    text += "\n";
    text += std::string(32, '*');
    return "mailto:" + std::string(email) + "?subject=" + EscapeMailPart(subject) +
           "&body=" + EscapeMailPart(text);
}

void NativeWrapper::ShowMailClient(const std::string& email, const std::string& subject,
                                   const std::string& body) {
    Engine::NativePlatform& platform = Engine::NativePlatform::Current();
    const std::string link = MailLink(email, subject, body, UserId(), platform.DeviceModel(),
                                      platform.OperatingSystem(), platform.AppVersion());
    Engine::Debug::Log("[NativeWrapper]: open mail client [" + link + "]");
    platform.OpenUrl(link);
}

long long NativeWrapper::HoursToSeconds(float hours) {
    // Widened to double first, so even the largest float stays finite after the multiplication.
    // Rounding up keeps a tiny delay from vanishing: 0.0001 h is 0.36 s and gives 1. It also shows
    // float error, as 0.1f lies slightly above 0.1 and gives 361, not 360.
    const double seconds = std::ceil(static_cast<double>(hours) * 3600.0);
    if (!std::isfinite(seconds) || seconds <= 0.0) {
        return 0;
    }
    // Far beyond any cool-down; keeps the conversion defined.
    constexpr double LIMIT = 9.0e15;
    return static_cast<long long>(std::min(seconds, LIMIT));
}

void NativeWrapper::InitRateWindow(const std::string& appStoreId, const std::string& googlePlayId,
                                   bool useIOSReview, bool requireInternetConnection,
                                   bool useDebugMode, int minSessionCount, int minCustomEventsCount,
                                   float delayAfterInstallInHours, float delayAfterLaunchInHours,
                                   float postponeCooldownInHours, const std::string& title,
                                   const std::string& message, const std::string& rateButtonTitle,
                                   const std::string& postponeButtonTitle,
                                   const std::string& rejectButtonTittle) {
    // The first successful call wins: later calls change neither texts nor conditions.
    if (_rateIsInitialized) {
        return;
    }
    Engine::RatingPrompt& prompt = Engine::RatingPrompt::Current();
    prompt.SetDebugMode(useDebugMode);
    std::string storeUrl = Engine::RatingPrompt::StoreUrl(appStoreId, googlePlayId);

    Engine::RatingPromptConditions conditions;
    conditions.minSessionCount = minSessionCount;
    conditions.minCustomEventsCount = minCustomEventsCount;
    conditions.delayAfterInstallInSeconds = HoursToSeconds(delayAfterInstallInHours);
    conditions.delayAfterLaunchInSeconds = HoursToSeconds(delayAfterLaunchInHours);
    conditions.postponeCooldownInSeconds = HoursToSeconds(postponeCooldownInHours);
    conditions.requireInternetConnection = requireInternetConnection;

    // Filled by position from five strings, so swapping two of them still compiles and only shows
    // up as wrong labels.
    Engine::RatingPromptTexts texts{title, message, rateButtonTitle, postponeButtonTitle,
                                    rejectButtonTittle};
    Engine::RatingPromptSettings settings;
    settings.useIOSReview = useIOSReview;

    prompt.Initialize(std::move(storeUrl), conditions, std::move(texts), settings);
    // Set last, so if an earlier step throws, the prompt still counts as not initialized and the
    // call can be repeated.
    _rateIsInitialized = true;
}

// An adapter passed before `InitRateWindow` is dropped, not remembered, so it has to be passed
// again afterwards.
void NativeWrapper::SetRateCustomWindow(Engine::IRatingPromptAlertAdapter* alertAdapter) {
    if (_rateIsInitialized) {
        Engine::RatingPrompt::Current().SetCustomAlert(alertAdapter);
    }
}

void NativeWrapper::ShowRateWindow(bool force) {
    if (_rateIsInitialized) {
        Engine::RatingPrompt::Current().Show(force);
    }
}

void NativeWrapper::OpenStoreUrl(const std::string& url) {
    Engine::NativePlatform::Current().OpenUrl(url);
}

void NativeWrapper::OpenStoreUrlByGameId(const std::string& gameId) {
    Engine::NativePlatform::Current().OpenInAppStore("market://details?id=" + gameId);
}

// Calls are not counted here: each one goes straight to the platform, with the style set before
// every start.
void NativeWrapper::ShowActivity(bool state) {
    Engine::NativePlatform& platform = Engine::NativePlatform::Current();
    if (state) {
        platform.SetActivityIndicatorStyle(Engine::ActivityIndicatorStyle::Small);
        platform.StartActivityIndicator();
    } else {
        platform.StopActivityIndicator();
    }
}

void NativeWrapper::Share(const std::string& title, const std::string& text) {
    Engine::NativePlatform::Current().Share(title, text);
}

} // namespace GameApp
