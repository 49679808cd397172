#pragma once

#include "app/Core/Settings/SettingSet.h"
#include "engine/reflect/StoredName.h"
#include "runtime/Events/LogicComponentWithEventSubscribers.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/OutputPoint.h"
#include "runtime/LogicComponent/VariableLink.h"

namespace GameApp {

/// The node that ends start-up ("GameApp.GameAppLaunchMessage"). `Send` raises
/// `GameApp.Messages.Launch` (its handlers run first and see the launch not yet counted); then,
/// on the first launch of the process with every required permission granted, it counts the
/// launch in "GameStatistic", sets `AppLaunched` and reports "SessionCounter", "StoreName" and,
/// on the very first launch, `FirstOpenApp` to analytics (skipped without an analytics service).
/// `Complete` fires at the end, always. Main thread only.
class GameAppLaunchMessage : public Quelmar::LogicComponentWithEventSubscribers {
public:
    Quelmar::INPUT_POINT<> Send;
    Quelmar::OUTPUT_POINT<> Complete;
    /// The shared setting set; its "GameLocalSetting" gives the store name.
    Quelmar::VARIABLE_LINK<SettingSet> Settings;

    void Constructor() override;

    static constexpr Engine::StoredName<GameAppLaunchMessage> STORED_NAME{
        "GameApp.GameAppLaunchMessage"};
    static void Describe(Engine::TypeBuilder<GameAppLaunchMessage>& t);

private:
    static constexpr const char* _STORE_NAME_STR = "StoreName";

    void SendHandler();
    void CountLaunch() const;
};

} // namespace GameApp
