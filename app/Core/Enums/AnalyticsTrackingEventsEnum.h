#pragma once

namespace GameApp {

/// Install-attribution milestones; only FirstOpenApp is sent, the other values are reserved.
enum class AnalyticsTrackingEventsEnum {
    FirstOpenApp = 0,
};

} // namespace GameApp
