/*
 * Covers setting assets from their text form to values fetched at run time. The first tests check
 * how default texts are parsed, how ReadSettingAsset treats bad JSON and how SettingSet finds
 * assets. The fixture tests run the remote path: the component's Load input starts a fetch through
 * the provider, a worker reads the configuration file, and stepping the player delivers the
 * result, which overrides values, announces changed names on the bus and fires Loaded. The last
 * test opens the demo content. The type registry and SettingHubLink are global, so the fixture
 * clears them when it goes.
 */
#include "app/Core/Settings/Setting.h"

#include "app/Core/Messages/MessagesTypes.h"
#include "app/Core/Messages/SettingMessages.h"
#include "app/Core/Settings/RemoteConfigProvider.h"
#include "app/Core/Settings/RemoteSetting.h"
#include "app/Core/Settings/RemoteSettingsComponent.h"
#include "app/Core/Settings/SettingAssetLoader.h"
#include "app/Core/Settings/SettingHubLink.h"
#include "app/Core/Settings/SettingSet.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Debug.h"
#include "engine/player/Player.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/services/BackendServices.h"
#include "runtime/Events/EventsTypes.h"
#include "runtime/Events/GlobalEvent.h"
#include "tests/support/TempFolder.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace GameApp {
namespace {

using ::testing::ElementsAre;
using Type = Setting::ParameterTypeEnum;

// Enables the asset at once, which for a remote one also brings in values that were already
// fetched. Whether a test calls this before or after a fetch therefore makes a difference.
std::unique_ptr<Setting> Asset(const std::string& name, std::vector<Setting::ParameterData> list,
                               bool remote = false) {
    std::unique_ptr<Setting> setting = remote
                                           ? std::make_unique<RemoteSetting>(name, std::move(list))
                                           : std::make_unique<Setting>(name, std::move(list));
    setting->Enable();
    return setting;
}

struct ReadCase {
    Type type;
    // Optional because a null default is not the same as an empty one: a String parameter without
    // a text reads as null.
    std::optional<std::string> text;
    Engine::Value expected;
};

TEST(Setting, DefaultsParseByTypeInTheInvariantCultureAndBadTextReadsAsZero) {
    using Engine::Value;
    // Floats allow blanks, a sign, an exponent and thousands separators, so "1,000.5" is 1000.5,
    // while 1e40 is beyond a float and gives 0. Ints allow blanks and a sign, but 2147483648 is
    // one above the 32-bit maximum and "1.5" has a fraction, so both give 0. For a Bool only the
    // word true counts, in upper or lower case; "1" and "yes" are false. The type number 9 matches
    // no enumerator and reads as null.
    const ReadCase cases[] = {
        {Type::Float, "1.5", Value(1.5f)},
        {Type::Float, "abc", Value(0.0f)},
        {Type::Float, " -2e1 ", Value(-20.0f)},
        {Type::Float, "1,000.5", Value(1000.5f)},
        {Type::Float, "1e40", Value(0.0f)},
        {Type::Int, "42", Value(42)},
        {Type::Int, " +7 ", Value(7)},
        {Type::Int, "2147483648", Value(0)},
        {Type::Int, "1.5", Value(0)},
        {Type::Bool, "true", Value(true)},
        {Type::Bool, " TRUE ", Value(true)},
        {Type::Bool, "False", Value(false)},
        {Type::Bool, "1", Value(false)},
        {Type::Bool, "yes", Value(false)},
        {Type::String, "a text", Value::From(std::string("a text"))},
        {Type::String, std::nullopt, Value()},
        {static_cast<Type>(9), "1", Value()},
    };
    for (const ReadCase& c : cases) {
        auto setting = Asset("S", {{"P", c.type, c.text}});
        // The case with a null text needs a substitute here, as an empty optional has nothing to
        // print.
        EXPECT_TRUE(setting->GetRaw("P") == c.expected) << c.text.value_or("(null)");
    }
    auto typed = Asset("S", {{"F", Type::Float, "2.5"},
                             {"I", Type::Int, "3"},
                             {"T", Type::String, std::nullopt},
                             {"B", Type::Bool, "true"}});
    EXPECT_EQ(typed->Get<float>("F"), 2.5f);
    EXPECT_EQ(typed->Get<int>("I"), 3);
    EXPECT_EQ(typed->Get<std::optional<std::string>>("T"), std::nullopt);
    EXPECT_TRUE(typed->Get<bool>("B"));
    // The type asked for must fit the declared type of the parameter: reading a Float as an int
    // throws and does not convert.
    EXPECT_THROW((void)typed->Get<int>("F"), std::logic_error);
}

TEST(Setting, AMissingNameLogsOnEveryReadAndGivesZero) {
    auto setting = Asset("S", {{"P", Type::Int, "5"}});
    Engine::LogCapture log;
    EXPECT_EQ(setting->Get<int>("Nope"), 0);
    EXPECT_FALSE(setting->Get<bool>("Nope"));
    EXPECT_EQ(setting->Get<std::optional<std::string>>("Nope"), std::nullopt);
    // Three reads give three equal lines: a miss is not remembered, and the line does not depend
    // on the type asked for.
    EXPECT_THAT(log.Texts(Engine::LogType::Log),
                ElementsAre("[Setting]: name not found [Nope]", "[Setting]: name not found [Nope]",
                            "[Setting]: name not found [Nope]"));
}

TEST(Setting, ARepeatedNameStopsInitializationThere) {
    Engine::LogCapture log;
    // The second A ends the pass. The first A keeps its 1, and B, which comes after the repeat, is
    // not taken in and reads as 0.
    auto setting =
        Asset("S", {{"A", Type::Int, "1"}, {"A", Type::Int, "2"}, {"B", Type::Int, "3"}});
    EXPECT_FALSE(setting->Initialized());
    EXPECT_EQ(setting->Get<int>("A"), 1);
    EXPECT_EQ(setting->Get<int>("B"), 0);
}

TEST(Setting, AssetFilesAreReadAndBadOnesRefused) {
    // A type may be given by name or by number, and 3 is Bool here. The final true asks for a
    // RemoteSetting, which the cast below confirms.
    auto setting = ReadSettingAsset(
        "Gameplay",
        R"({"parameters":[{"name":"FadeTime","type":"Float","default":"0.5"},)"
        R"({"name":"Url","type":"String","default":null},{"name":"On","type":3,"default":"True"}]})",
        true);
    EXPECT_NE(dynamic_cast<RemoteSetting*>(setting.get()), nullptr);
    EXPECT_EQ(setting->Get<float>("FadeTime"), 0.5f);
    EXPECT_TRUE(setting->GetRaw("Url").IsNull());
    EXPECT_TRUE(setting->Get<bool>("On"));
}

TEST(Setting, ABadAssetTextIsRefusedWithOneLineAndABadParameterIsLeftOut) {
    // Deep enough to exhaust the stack of anything that walks it recursively.
    const std::string deep =
        R"({"parameters":[)" + std::string(100000, '[') + std::string(100000, ']') + "]}";
    // Follows the bad parameter in the rows that still load, to show that reading goes on past it.
    const std::string good = R"({"name":"B","type":"Int","default":"2"})";
    // Each row breaks one thing, because exactly one error line is expected. The type 4294967296
    // is 2 to the power of 32: cut down to 32 bits it would become 0 and no longer look wrong, so
    // the range has to be checked first. A default of 1 without quotes is refused even for an Int,
    // since defaults are texts whatever the declared type.
    const struct {
        std::string Text;
        bool Loads;        // false: the whole asset is refused
        const char* Error; // part of the one error line
    } cases[] = {
        {"{", false, "malformed JSON"},
        {deep, false, "nests deeper than 64 levels"},
        {"[]", false, "(root): expected an object, not a list"},
        {R"({"parameters":{}})", false, "parameters: expected a list, not an object"},
        {R"({"list":[]})", false, "parameters: missing (expected a list)"},
        {R"({"parameters":[{"type":"Int"},)" + good + "]}", true,
         "parameters[0].name: missing (expected a text)"},
        {R"({"parameters":[{"name":7,"type":"Int"},)" + good + "]}", true,
         "parameters[0].name: expected a text, not an integer"},
        {R"({"parameters":[{"name":"A","type":"Long","default":"1"},)" + good + "]}", true,
         "parameters[0].type: unknown type (expected Float, Int, String or Bool)"},
        {R"({"parameters":[{"name":"A","type":true},)" + good + "]}", true,
         "parameters[0].type: expected Float, Int, String or Bool, not a boolean"},
        {R"({"parameters":[{"name":"A","type":4294967296},)" + good + "]}", true,
         "parameters[0].type: out of range"},
        {R"({"parameters":[{"name":"A"},)" + good + "]}", true,
         "parameters[0].type: missing (expected Float, Int, String or Bool)"},
        {R"({"parameters":[{"name":"A","type":"Int","default":1},)" + good + "]}", true,
         "parameters[0].default: expected a text, not an integer"},
        {R"({"parameters":[[1],)" + good + "]}", true,
         "parameters[0]: expected an object, not a list"},
    };
    for (const auto& c : cases) {
        // The deeply nested text is more than 200,000 characters long, so the trace shows only its
        // start.
        SCOPED_TRACE(c.Text.substr(0, 60));
        Engine::LogCapture log;
        std::unique_ptr<Setting> setting;
        ASSERT_NO_THROW(setting = ReadSettingAsset("Bad", c.Text, false, "settings/Bad.json"));
        const std::vector<std::string> errors = log.Texts(Engine::LogType::Error);
        // Has to be an ASSERT, since the next lines read errors[0].
        ASSERT_EQ(errors.size(), 1u);
        // The path passed as the last argument heads the line, so a reader of the log can find the
        // file; the asset name "Bad" alone would not tell it.
        EXPECT_TRUE(errors[0].starts_with("[Settings]: settings/Bad.json: ")) << errors[0];
        EXPECT_NE(errors[0].find(c.Error), std::string::npos) << errors[0];
        if (!c.Loads) {
            EXPECT_EQ(setting, nullptr);
            continue;
        }
        ASSERT_NE(setting, nullptr);
        EXPECT_EQ(setting->Get<int>("B"), 2); // the good parameter after the bad one loads
        // Empties the log, so the line looked for below can only come from reading A.
        log.Clear();
        EXPECT_EQ(setting->Get<int>("A"), 0); // the bad one is not there
        EXPECT_TRUE(log.Contains("[Setting]: name not found [A]"));
    }
}

TEST(SettingSet, FindsAssetsByNameAndKeepsWhatItFound) {
    auto a = Asset("A", {});
    auto b = Asset("B", {});
    SettingSet set;
    // The middle entry is an empty object. It is printed as Empty, and the search for B has to get
    // past it.
    set.Settings = {Quelmar::QuelObject(a.get()), Quelmar::QuelObject(),
                    Quelmar::QuelObject(b.get())};
    EXPECT_EQ(set.ToString(), "A\nEmpty\nB");
    EXPECT_EQ(SettingSet().ToString(), "");
    EXPECT_EQ(set["B"], b.get());

    // With the list emptied, B can only come from what the earlier lookup kept.
    set.Settings.clear();
    EXPECT_EQ(set.GetSetting("B"), b.get()); // from the cache

    Engine::LogCapture log;
    EXPECT_EQ(set.GetSetting("C"), nullptr);
    // Only hits are kept: a second search for the same missing name warns again.
    EXPECT_EQ(set.GetSetting("C"), nullptr);
    EXPECT_THAT(log.Texts(Engine::LogType::Warning),
                ElementsAre("[Setting Set]: setting name not found [C]",
                            "[Setting Set]: setting name not found [C]"));
}

// Undoes the global registrations and links in a destructor, so it also happens when a test ends
// early at a failed ASSERT.
struct RegistryReset {
    ~RegistryReset() {
        Engine::TypeRegistry::Global().Clear();
        SettingHubLink::Reset();
    }
};

// The remote path end to end: a data folder with the configuration document, the backend
// stand-in, the provider, a remote asset and the component that applies the values.
class RemoteSettingsTest : public ::testing::Test {
public:
    // Members are built before this body runs, so what the links and handlers capture already
    // exists. Each test starts with the component wired up and Load not yet triggered.
    RemoteSettingsTest() {
        Quelmar::RegisterEventsTypes(Engine::TypeRegistry::Global());
        Messages::RegisterMessagesTypes(Engine::TypeRegistry::Global());
        SettingHubLink::RemoteProvider = [this] { return &provider; };
        // Reads the member at the time of the call, so a test can still switch the internet off
        // after construction.
        SettingHubLink::InternetAvailable = [this] { return internet; };
        // Announced names and Loaded go into one list, which lets the tests check their order and
        // not just their number.
        bus.Subscribe<Messages::Setting::RemoteSettingUpdated>(
            Engine::Delegate<void(const Messages::Setting::RemoteSettingUpdated&)>(
                [this](const auto& message) { events.push_back("updated " + message.Name); }));
        loadedInput.Handler = [this] { events.push_back("loaded"); };
        // EXPECT is used because a failed ASSERT returns from the function, which a constructor
        // does not allow.
        EXPECT_EQ(Quelmar::OUTPUT_POINT<>::PointType().Link(&component.Loaded,
                                                            Quelmar::INPUT_POINT<>::PointType(),
                                                            &loadedInput, nullptr),
                  Quelmar::PointLinkResult::Linked);
        component.Constructor();
        SettingSet assets;
        assets.Settings = {Quelmar::QuelObject(local.get()), Quelmar::QuelObject(car.get())};
        set.SetValue(assets);
        EXPECT_TRUE(
            Quelmar::VARIABLE_LINK<SettingSet>::LinkType().Bind(&component.SettingSet, set));
    }

    // Must be called before the fetch that should see the text, as the worker reads the file while
    // that fetch is running.
    void WriteConfig(const std::string& text) {
        std::ofstream(folder.Path() / Engine::BackendServices::CONFIG_FILE) << text;
    }

    // Runs frames until `done`, while the fetch's worker reads in real time.
    bool RunUntil(const std::function<bool()>& done) {
        // Ten seconds is only the limit for a fetch that does not finish; otherwise the loop ends
        // as soon as `done` is true.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < until) {
            // The step delivers finished work on this thread, and the short sleep leaves the
            // worker time to read.
            player.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked again to tell success from running out of time.
        return done();
    }

    // Looks at the last event only, because Loaded comes after the names. Clear `events` before
    // waiting for another one, or the old entry ends the wait at once.
    bool Loaded() const { return !events.empty() && events.back() == "loaded"; }

    // First of the members, so it is destroyed last: the registry and the links stay in place
    // until the bus, the component and the assets are gone.
    RegistryReset reset;
    Engine::Player player;
    Engine::SceneObject& host = Engine::SceneObject::Create("controller");
    Quelmar::GlobalEvent& bus = host.AddComponent<Quelmar::GlobalEvent>();
    TestSupport::TempFolder folder;
    Engine::BackendServices services{folder.Path()};
    // Built on the services, which in turn need the folder's path, so these three must stay in
    // this order.
    RemoteConfigProvider provider{services};
    bool internet = true;
    std::unique_ptr<Setting> local =
        Asset("GameLocalSetting", {{"ReleaseRemoteConfigId", Type::String, "release"},
                                   {"DebugRemoteConfigId", Type::String, "debug"},
                                   {"StoreName", Type::String, "demo"}});
    // Has one parameter of each type. The true at the end makes it a RemoteSetting, whose values a
    // fetch can override.
    std::unique_ptr<Setting> car = Asset("CarSetting",
                                         {{"Speed", Type::Float, "1"},
                                          {"Title", Type::String, "local"},
                                          {"Laps", Type::Int, "3"},
                                          {"Horn", Type::Bool, "false"}},
                                         true);
    VariableSettingSet set;
    RemoteSettingsComponent component;
    Quelmar::INPUT_POINT<> loadedInput;
    std::vector<std::string> events;
};

TEST_F(RemoteSettingsTest, FetchedValuesOverrideAndEachChangedNameIsAnnouncedOnceBeforeLoaded) {
    // The debug environment holds another Speed, so a 9 would show that the wrong one was picked.
    // Laps equals the local 3 and Horn is absent, so neither name is announced.
    WriteConfig(R"({"environments":{"release":{"Speed":2.5,"Title":"remote","Laps":3},
                                    "debug":{"Speed":9}}})");
    Engine::LogCapture log;
    component.Load.Handler();
    ASSERT_TRUE(RunUntil([this] { return Loaded(); }));
    EXPECT_THAT(events, ElementsAre("updated Speed", "updated Title", "loaded"));
    EXPECT_EQ(car->Get<float>("Speed"), 2.5f);
    EXPECT_EQ(car->Get<std::optional<std::string>>("Title"), "remote");
    EXPECT_EQ(car->Get<int>("Laps"), 3);
    EXPECT_FALSE(car->Get<bool>("Horn")); // the configuration lacks it: kept
    // The StoreName text of the local asset is sent along with the fetch as an attribute.
    EXPECT_EQ(services.LastAppAttributes()["storeName"], "demo");
    EXPECT_TRUE(log.Contains("[Remote Config]: <Initialize> [release]"));
    EXPECT_TRUE(log.Contains("[RemoteConfig]: success fetch remote config"));
    EXPECT_TRUE(log.Contains("[RemoteConfig]: config was updated"));

    // A second completion with the same values changes nothing and announces nothing.
    events.clear();
    // Goes straight to the provider. The component still listens since its Load above and answers
    // the new completion with another Loaded.
    provider.Initialize(std::vector<Engine::Value>{Engine::Value::From(std::string("release"))});
    ASSERT_TRUE(RunUntil([this] { return Loaded(); }));
    EXPECT_THAT(events, ElementsAre("loaded"));

    // A remote asset enabled after a fetch starts from the remote values.
    auto later = Asset("Later", {{"Speed", Type::Float, "1"}}, true);
    EXPECT_EQ(later->Get<float>("Speed"), 2.5f);
}

TEST_F(RemoteSettingsTest, ANullTextStaysNullWhileAnEmptyTextTakesTheRemoteValue) {
    WriteConfig(R"({"environments":{"release":{"Nickname":"remote","Motto":"remote"}}})");
    const std::vector<Setting::ParameterData> texts = {{"Nickname", Type::String, std::nullopt},
                                                       {"Motto", Type::String, ""}};
    // Enabled ahead of the fetch, so it has to pick up the remote value as an update; `after`
    // below gets it while being enabled. Both ways must give the same result.
    auto before = Asset("Signs", texts, true);
    int updates = 0;
    provider.AddUpdated(Engine::Delegate<void()>([&updates] { ++updates; }));
    provider.Initialize(std::vector<Engine::Value>{Engine::Value::From(std::string("release"))});
    // The component's Load is not used in this test, so the provider's own Updated is the signal
    // to wait for.
    ASSERT_TRUE(RunUntil([&] { return updates == 1; }));

    // A null default carries no type, and the provider answers such a read with null, so Nickname
    // does not change. An empty text is still a text, so Motto takes the remote one.
    EXPECT_THAT(static_cast<RemoteSetting&>(*before).GetUpdatedParameter(), ElementsAre("Motto"));
    // An asset enabled after the fetch reads the same through its defaults.
    auto after = Asset("Signs", texts, true);
    for (Setting* signs : {before.get(), after.get()}) {
        EXPECT_EQ(signs->Get<std::optional<std::string>>("Nickname"), std::nullopt);
        EXPECT_EQ(signs->Get<std::optional<std::string>>("Motto"), "remote");
    }
}

TEST_F(RemoteSettingsTest, NullTextsOfTheLocalAssetReachTheServiceAsNullNotEmpty) {
    // An environment named "" would answer if a null id were sent as "".
    WriteConfig(R"({"environments":{"":{"Speed":7}}})");
    auto blank = Asset("GameLocalSetting", {{"ReleaseRemoteConfigId", Type::String, std::nullopt},
                                            {"StoreName", Type::String, std::nullopt}});
    SettingSet assets;
    assets.Settings = {Quelmar::QuelObject(blank.get()), Quelmar::QuelObject(car.get())};
    VariableSettingSet blankSet;
    blankSet.SetValue(assets);
    // A second component with a set of its own. No input is linked to its Loaded, so the wait
    // below counts the provider's updates and not events.
    RemoteSettingsComponent other;
    other.Constructor();
    ASSERT_TRUE(Quelmar::VARIABLE_LINK<SettingSet>::LinkType().Bind(&other.SettingSet, blankSet));
    int updates = 0;
    provider.AddUpdated(Engine::Delegate<void()>([&updates] { ++updates; }));
    other.Load.Handler();
    ASSERT_TRUE(RunUntil([&] { return updates == 1; }));
    EXPECT_TRUE(services.LastAppAttributes()["storeName"].is_null());
    EXPECT_EQ(car->Get<float>("Speed"), 1.0f);
    // Speed kept its 1, so there was no changed name to announce on the bus.
    EXPECT_TRUE(events.empty());
}

TEST_F(RemoteSettingsTest, AFailedFetchFallsBackToTheCachedCopyAndStillFiresLoaded) {
    WriteConfig(R"({"environments":{"release":{"Speed":4}}})");
    // This fetch succeeds and leaves the cached copy in the data folder that the second service
    // falls back to.
    component.Load.Handler();
    ASSERT_TRUE(RunUntil([this] { return Loaded(); }));

    // A new service on the same folder holds no values in memory. With its fetches failing, the 4
    // checked at the end has to come from the copy kept on disk.
    Engine::BackendServices fresh{folder.Path()};
    fresh.FailFetches = true;
    RemoteConfigProvider freshProvider{fresh};
    int updates = 0;
    freshProvider.AddUpdated(Engine::Delegate<void()>([&updates] { ++updates; }));
    Engine::LogCapture log;
    freshProvider.Initialize(
        std::vector<Engine::Value>{Engine::Value::From(std::string("release"))});
    ASSERT_TRUE(RunUntil([&] { return updates == 1; }));
    EXPECT_TRUE(log.Contains("[RemoteConfig]: fetch remote config failed"));
    EXPECT_TRUE(log.Contains("[RemoteConfig]: updated config from cache"));
    EXPECT_TRUE(freshProvider.GetValue("Speed", Engine::Value(1.0f)) == Engine::Value(4.0f));
}

TEST_F(RemoteSettingsTest, WithoutInternetLoadedFiresAtOnceAndNothingIsFetched) {
    WriteConfig(R"({"environments":{"release":{"Speed":2.5}}})");
    internet = false;
    component.Load.Handler();
    // Checked before a frame has run, so Loaded must fire within the Load call itself. A flow
    // waiting for it is not held up when the player is offline.
    EXPECT_THAT(events, ElementsAre("loaded"));
    player.Step();
    // No configuration has been taken in although the document is on disk, so the asset keeps its
    // own default.
    EXPECT_EQ(services.AppConfig(), nullptr);
    EXPECT_EQ(car->Get<float>("Speed"), 1.0f);
}

TEST_F(RemoteSettingsTest, ProviderReadsFollowTheDefaultsType) {
    EXPECT_TRUE(provider.GetValue("Speed", Engine::Value(1.0f)) ==
                Engine::Value(1.0f)); // no config
    WriteConfig(R"({"environments":{"release":{"Speed":2.5,"Laps":7,"Horn":true,"Title":"t"}}})");
    int updates = 0;
    provider.AddUpdated(Engine::Delegate<void()>([&updates] { ++updates; }));
    provider.Initialize(std::vector<Engine::Value>{Engine::Value::From(std::string("release"))});
    ASSERT_TRUE(RunUntil([&] { return updates == 1; }));
    EXPECT_TRUE(provider.GetValue("Speed", Engine::Value(0.0f)) == Engine::Value(2.5f));
    EXPECT_TRUE(provider.GetValue("Laps", Engine::Value(0)) == Engine::Value(7));
    EXPECT_TRUE(provider.GetValue("Horn", Engine::Value(false)) == Engine::Value(true));
    EXPECT_TRUE(provider.GetValue("Title", Engine::Value::From(std::string())) ==
                Engine::Value::From(std::string("t")));
    // A whole number can be read as a float, 7 as 7.0, but a fraction is not cut down to an int:
    // 2.5 asked for as an int gives the default.
    EXPECT_TRUE(provider.GetValue("Laps", Engine::Value(0.0f)) == Engine::Value(7.0f));
    EXPECT_TRUE(provider.GetValue("Speed", Engine::Value(1)) == Engine::Value(1)); // not an int
    EXPECT_TRUE(provider.GetValue("Speed", Engine::Value()).IsNull());
    EXPECT_TRUE(provider.GetValue("Speed", Engine::Value(1.0)).IsNull()); // a double default
    // The count has to stay at 1 from here on, although Initialize is called once more.
    provider.Dispose();
    provider.Initialize(std::vector<Engine::Value>{Engine::Value::From(std::string("release"))});
    player.Step();
    EXPECT_EQ(updates, 1);
}

} // namespace
} // namespace GameApp

namespace GameApp {
namespace {

TEST(SettingAssets, EveryNamedAssetOfTheDemoContentLoads) {
    Engine::AssetLoaders loaders(Engine::TypeRegistry::Global());
    // Comes before the database is opened, so that it can turn the setting files into Setting
    // objects.
    RegisterSettingLoaders(loaders);
    Engine::AssetDatabase assets(loaders);
    // Starts ahead of Open, so that errors logged while the content loads are captured too.
    Engine::LogCapture log;
    ASSERT_TRUE(assets.Open(QUEL_CONTENT_DIR));
    for (const char* name :
         {"GameLocalSetting", "GameGlobalSetting", "PromotionalSetting", "ExternalResourcesSetting",
          "SDKApiKeys", "ABTestSetting", "CommonGameplaySetting"}) {
        auto* setting = assets.Find<Setting>(name);
        ASSERT_NE(setting, nullptr) << name;
        // False would mean that reading stopped part way, as it does at a repeated parameter name,
        // and that later parameters read as zero.
        EXPECT_TRUE(setting->Initialized()) << name;
    }
    EXPECT_EQ(assets.Find<Setting>("GameLocalSetting")
                  ->Get<std::optional<std::string>>("ReleaseRemoteConfigId"),
              "demo-release");
    // The source tree holds graph sources, not their compiled files; only setting lines count.
    for (const std::string& error : log.Texts(Engine::LogType::Error)) {
        EXPECT_EQ(error.find("setting"), std::string::npos) << error;
    }
}

} // namespace
} // namespace GameApp
