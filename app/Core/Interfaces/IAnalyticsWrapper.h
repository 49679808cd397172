#pragma once

#include "app/Core/Enums/AnalyticsTrackingEventsEnum.h"
#include "engine/async/Task.h"
#include "engine/reflect/Value.h"

#include <span>
#include <string>
#include <unordered_map>

namespace GameApp {

/// Analytics events fanned out to the analytics back ends. Sends made before `Initialize` are
/// held and replayed in call order; callers never wait.
class IAnalyticsWrapper {
public:
    virtual ~IAnalyticsWrapper() = default;

    virtual bool IsInitialized() const = 0;
    /// [0] app-metrics API key, [1] attribution key (may be empty), [2] bool location tracking,
    /// [3] bool first activation as update, [4] int session timeout in seconds, [5] bool SDK
    /// logs, [6] bool crash reporting; completes when every back end was started.
    virtual Engine::Task<> Initialize(std::span<const Engine::Value> args) = 0;
    virtual void SendEvent(const std::string& message) = 0;
    virtual void SendEvent(const std::string& message, const std::string& paramName,
                           const std::string& stringValue) = 0;
    virtual void SendEvent(const std::string& message,
                           const std::unordered_map<std::string, Engine::Value>& data) = 0;
    /// The revenue of one ad impression, in US dollars.
    virtual void SendAdsImpressionData(const std::string& adType, const std::string& network,
                                       const std::string& creativeIdentifier,
                                       const std::string& identifier,
                                       const std::string& priceAccuracy, double revenue) = 0;
    /// One attribute of the user profile; the value keeps its own type.
    virtual void SendUserAttribute(const std::string& name, const Engine::Value& value) = 0;
    /// An attribution milestone, sent at most once per install.
    virtual void SendTrackingEvents(AnalyticsTrackingEventsEnum ev) = 0;
    virtual void ResumeSession() = 0;
    virtual void PauseSession() = 0;
};

} // namespace GameApp
