/*
 * Tests the provider that offers the values of Engine::RemoteSettingsService to the settings code.
 * Initialize asks the service for an update, the service reads the JSON file in its data folder,
 * and the answer arrives when the player steps, so a test writes the file, initializes, steps and
 * then checks. A successful update reaches the provider twice, as the service's update event and
 * as its completion, and both call the provider's Updated delegates; a failed one brings the
 * completion alone. The last test puts the component on top and follows a value into a setting
 * asset.
 */
#include "app/Core/Settings/RemoteSettingsProvider.h"

#include "app/Core/Messages/MessagesTypes.h"
#include "app/Core/Messages/SettingMessages.h"
#include "app/Core/Settings/RemoteSetting.h"
#include "app/Core/Settings/RemoteSettingsComponent.h"
#include "app/Core/Settings/SettingHubLink.h"
#include "app/Core/Settings/SettingSet.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Debug.h"
#include "engine/player/Player.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/services/RemoteSettingsService.h"
#include "runtime/Events/EventsTypes.h"
#include "runtime/Events/GlobalEvent.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace GameApp {
namespace {

using Engine::Value;
using ::testing::ElementsAre;

// A service over a temporary data folder and the provider on it; the player pumps the
// service's completions.
class RemoteSettingsProviderTest : public ::testing::Test {
public:
    // Replaces the whole document. The temporary stream closes at the end of the statement, so the
    // text is written out before the next call.
    void WriteSettings(const std::string& text) {
        std::ofstream(folder.Path() / Engine::RemoteSettingsService::SETTINGS_FILE) << text;
    }

    Engine::Player player;
    TestSupport::TempFolder folder;
    // The order of the members matters: the service takes its path from the folder above, and the
    // provider below is built on the service.
    Engine::RemoteSettingsService service{folder.Path()};
    RemoteSettingsProvider provider{service};
    int updates = 0;
    Engine::Delegate<void()> count{[this] { ++updates; }};
};

TEST_F(RemoteSettingsProviderTest, AnUpdateLogsAndCallsUpdatedForTheUpdateAndTheCompletion) {
    WriteSettings(R"({"Speed": 2.5})");
    provider.AddUpdated(count);
    Engine::LogCapture log;
    provider.Initialize({});
    EXPECT_EQ(updates, 0); // the service answers on the main thread, later
    player.Step();
    // One call comes from the update event and one from the completion; each also writes one of
    // the two log lines below.
    EXPECT_EQ(updates, 2);
    EXPECT_THAT(log.Texts(Engine::LogType::Log),
                ElementsAre("[RemoteSettings]: updated",
                            "[RemoteSettings]: wasUpdated = True, changed = True, response = 200"));

    // The same values again: the completion says nothing changed.
    log.Clear();
    provider.Initialize({});
    player.Step();
    // The update event fires even when the values are the same, so the count grows by two again,
    // from 2 to 4.
    EXPECT_EQ(updates, 4);
    EXPECT_TRUE(
        log.Contains("[RemoteSettings]: wasUpdated = True, changed = False, response = 200"));
}

TEST_F(RemoteSettingsProviderTest, AFailedUpdateCallsUpdatedOnceAndKeepsTheValues) {
    struct Case {
        const char* name;
        const char* document; // null: no file
        bool fail;
        const char* line;
    };
    const Case cases[] = {
        {"no document", nullptr, false,
         "[RemoteSettings]: wasUpdated = False, changed = False, response = 404"},
        {"malformed document", "{\"Speed\": ", false,
         "[RemoteSettings]: wasUpdated = False, changed = False, response = 500"},
        {"not an object", "[1, 2]", false,
         "[RemoteSettings]: wasUpdated = False, changed = False, response = 500"},
        {"scripted failure", R"({"Speed": 9})", true,
         "[RemoteSettings]: wasUpdated = False, changed = False, response = 0"},
    };
    provider.AddUpdated(count);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Keeps the document of one case out of the next. Removing a file that does not exist is
        // not an error, as happens in the first case.
        std::filesystem::remove(folder.Path() / Engine::RemoteSettingsService::SETTINGS_FILE);
        if (c.document != nullptr) {
            WriteSettings(c.document);
        }
        // The scripted failure has a good document in place, so its response of 0 comes from this
        // flag and not from the file.
        service.FailUpdates = c.fail;
        updates = 0;
        Engine::LogCapture log;
        provider.Initialize({});
        player.Step();
        EXPECT_EQ(updates, 1);
        EXPECT_THAT(log.Texts(Engine::LogType::Log), ElementsAre(c.line));
        // Getting the default back shows that no value was taken over, not even the 9 in the
        // document of the scripted failure.
        EXPECT_TRUE(provider.GetValue("Speed", Value(1.0f)) == Value(1.0f));
    }
}

TEST_F(RemoteSettingsProviderTest, ReadsFollowTheDefaultsTypeAndAlwaysAskTheService) {
    // Before any update the service has no values: every read gives its default.
    EXPECT_TRUE(provider.GetValue("Speed", Value(1.0f)) == Value(1.0f));
    // A null default carries no type to read by, so the answer is null both before an update and
    // after one.
    EXPECT_TRUE(provider.GetValue("Speed", Value()).IsNull());

    WriteSettings(R"({"Speed": 2.5, "Laps": 7, "Horn": true, "Title": "t"})");
    provider.Initialize({});
    player.Step();
    // The defaults here differ from the stored values, so a default returned in place of the
    // stored value would be noticed.
    EXPECT_TRUE(provider.GetValue("Speed", Value(0.0f)) == Value(2.5f));
    EXPECT_TRUE(provider.GetValue("Laps", Value(0)) == Value(7));
    EXPECT_TRUE(provider.GetValue("Horn", Value(false)) == Value(true));
    EXPECT_TRUE(provider.GetValue("Title", Value::From(std::string())) ==
                Value::From(std::string("t")));
    EXPECT_TRUE(provider.GetValue("Missing", Value(3)) == Value(3));
    EXPECT_TRUE(provider.GetValue("Speed", Value(1)) == Value(1)); // not an int: the default
    EXPECT_TRUE(provider.GetValue("Speed", Value()).IsNull());
    // Double is not among the types that are read, so the answer is null and not the default of
    // 1.0.
    EXPECT_TRUE(provider.GetValue("Speed", Value(1.0)).IsNull()); // a double default
}

TEST_F(RemoteSettingsProviderTest, DisposeEmptiesUpdatedAndStopsListening) {
    WriteSettings(R"({"Speed": 2.5})");
    provider.AddUpdated(count);
    provider.Initialize({});
    provider.Initialize({}); // listens once, however often it is initialised
    player.Step();
    EXPECT_EQ(updates, 4); // two updates, each heard once as update and once as completion

    // The provider object lives on after this, but it no longer logs or calls `count`.
    provider.Dispose();
    int heard = 0;
    // A listener of the test's own shows that the service did fire, so the provider's silence is
    // not just a missing update.
    service.Updated.Add(Engine::Delegate<void()>([&heard] { ++heard; }));
    Engine::LogCapture log;
    service.ForceUpdate();
    player.Step();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(updates, 4);
    EXPECT_FALSE(log.Contains("[RemoteSettings]: updated"));
}

// The remote-settings component works over this provider as over the other one: each changed
// name is announced, then `Loaded` fires, once per call of `Updated`.
TEST_F(RemoteSettingsProviderTest, TheRemoteSettingsComponentAppliesItsValues) {
    // Declared first and therefore destroyed last, after the component and the assets. The type
    // registry and the links are global: without this they would reach into later tests, and
    // RemoteProvider would still point to this fixture.
    struct Reset {
        ~Reset() {
            Engine::TypeRegistry::Global().Clear();
            SettingHubLink::Reset();
        }
    } reset;
    Quelmar::RegisterEventsTypes(Engine::TypeRegistry::Global());
    Messages::RegisterMessagesTypes(Engine::TypeRegistry::Global());
    Engine::SceneObject& host = Engine::SceneObject::Create("controller");
    Quelmar::GlobalEvent& bus = host.AddComponent<Quelmar::GlobalEvent>();
    std::vector<std::string> events;
    bus.Subscribe<Messages::Setting::RemoteSettingUpdated>(
        Engine::Delegate<void(const Messages::Setting::RemoteSettingUpdated&)>(
            [&events](const auto& message) { events.push_back("updated " + message.Name); }));
    // Every link is set here: one left to a hub of an earlier test would build a new hub.
    SettingHubLink::RemoteProvider = [this] { return &provider; };
    SettingHubLink::InternetAvailable = [] { return true; };
    SettingHubLink::DebugApp = [] { return false; };
    SettingHubLink::UserId = [] { return std::string(); };

    using Type = Setting::ParameterTypeEnum;
    Setting local("GameLocalSetting", {{"ReleaseRemoteConfigId", Type::String, "release"}});
    // Speed differs from the document below, 1 against 2.5, while Laps is 3 in both, so only Speed
    // should be announced.
    RemoteSetting car("CarSetting", {{"Speed", Type::Float, "1"}, {"Laps", Type::Int, "3"}});
    local.Enable();
    car.Enable();
    VariableSettingSet set;
    SettingSet assets;
    assets.Settings = {Quelmar::QuelObject(&local), Quelmar::QuelObject(&car)};
    set.SetValue(assets);
    RemoteSettingsComponent component;
    Quelmar::INPUT_POINT<> loaded;
    // Writes to the same list as the bus subscription, which makes the order of names and Loaded
    // visible.
    loaded.Handler = [&events] { events.push_back("loaded"); };
    ASSERT_EQ(Quelmar::OUTPUT_POINT<>::PointType().Link(
                  &component.Loaded, Quelmar::INPUT_POINT<>::PointType(), &loaded, nullptr),
              Quelmar::PointLinkResult::Linked);
    component.Constructor();
    // The component gets its assets through this link, so it has to be bound before Load is
    // triggered.
    ASSERT_TRUE(Quelmar::VARIABLE_LINK<SettingSet>::LinkType().Bind(&component.SettingSet, set));

    WriteSettings(R"({"Speed": 2.5, "Laps": 3})");
    component.Load.Handler();
    player.Step();
    // The update event applies Speed and fires Loaded. The completion then finds nothing left to
    // change, so it adds a second loaded without a name.
    EXPECT_THAT(events, ElementsAre("updated Speed", "loaded", "loaded"));
    EXPECT_EQ(car.Get<float>("Speed"), 2.5f);
    EXPECT_EQ(car.Get<int>("Laps"), 3);
}

} // namespace
} // namespace GameApp
