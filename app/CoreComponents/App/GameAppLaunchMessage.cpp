/*
 * Turns the Send input of a graph node into the Launch message and counts the launch once per
 * start-up. SendHandler decides whether to count; CountLaunch raises the saved counter, sets the
 * shared AppLaunched switch and reports to analytics. Clearing that switch on a restart lets the
 * next Send count again.
 */
#include "app/CoreComponents/App/GameAppLaunchMessage.h"

#include "app/Core/GameApp.h"
#include "app/Core/Interfaces/IAnalyticsWrapper.h"
#include "app/Core/Messages/TopLevelMessages.h"
#include "app/Core/Records/CommonInternalStorage.h"
#include "app/Core/Records/GameStatisticStorage.h"
#include "engine/log/Debug.h"

#include <memory>
#include <optional>
#include <string>

namespace GameApp {

void GameAppLaunchMessage::Constructor() {
    LogicComponentWithEventSubscribers::Constructor();
    Send.Handler = {this, &GameAppLaunchMessage::SendHandler};
}

void GameAppLaunchMessage::SendHandler() {
    Messages::Launch::Call(std::make_shared<Messages::Launch>());
    GameApp& hub = GameApp::Instance();
    // Without switches (no start-up ran in this process) the launch is a first one.
    const bool launched = hub.Statuses.has_value() && hub.Statuses->AppLaunched;
    // A launch with refused permissions is not counted and AppLaunched stays false, so a later
    // Send can still count it. Complete fires in either case.
    if (!launched && hub.CommonInternal().RequiredPermissionAccept()) {
        CountLaunch();
    }
    Complete.Execute();
}

void GameAppLaunchMessage::CountLaunch() const {
    GameApp& hub = GameApp::Instance();
    GameStatisticStorage& statistic = hub.GameStatistic();
    ++statistic.AppLaunchCount;
    if (!hub.Statuses.has_value()) {
        hub.Statuses.emplace();
    }
    hub.Statuses->AppLaunched = true;
    // Saved ahead of the analytics part, so the count is kept even when there is no analytics
    // wrapper.
    statistic.Save();

    if (IAnalyticsWrapper* analytics = hub.AnalyticsWrapper()) {
        analytics->SendUserAttribute("SessionCounter",
                                     Engine::Value::From(statistic.AppLaunchCount));
        std::optional<std::string> storeName;
        if (Settings.VariableWasSet()) {
            if (const Setting* local = Settings.Value().GetSetting(GameApp::LOCAL_SET_STR)) {
                storeName = local->Get<std::optional<std::string>>(_STORE_NAME_STR);
            }
        }
        // The attribute is sent even without a store name, then with an empty value.
        analytics->SendUserAttribute(_STORE_NAME_STR, storeName.has_value()
                                                          ? Engine::Value::From(*storeName)
                                                          : Engine::Value());
        // The counter was raised above, so 1 means it stood at 0 before this launch.
        if (statistic.AppLaunchCount == 1) {
            analytics->SendTrackingEvents(AnalyticsTrackingEventsEnum::FirstOpenApp);
        }
    }
    Engine::Debug::Log("[App]: Launch (all subsystem prepared)");
}

} // namespace GameApp
