/*
 * Checks the container that maps interfaces to implementations, then the hub that gets its
 * services from such a container and holds the game's records, user id and switches. The container
 * tests need no hub and use two small greeter classes. The other tests go through the fixture's
 * hub, where services and records are made on first read and then kept, so what is registered or
 * stored before that read decides the outcome. Tests about saved data write, restart or reload the
 * hub, and read back what survived.
 */
#include "app/Core/InterfaceImplementationContainer.h"
#include "app/Core/Interfaces/IStatistics.h"
#include "app/Core/Log/LogWrapper.h"
#include "app/Core/Native/NativeWrapper.h"
#include "app/Core/ParentalControl/ParentalControlWrapper.h"
#include "app/Core/Records/GameAudioSettingStorage.h"
#include "app/Core/Records/GameCommonSettingStorage.h"
#include "app/Core/Records/GameStatisticStorage.h"
#include "app/Core/Settings/RemoteConfigProvider.h"
#include "app/Core/Settings/SettingHubLink.h"
#include "engine/random/Guid.h"
#include "tests/app/Core/HubFixture.h"

#include <fstream>
#include <map>
#include <stdexcept>

namespace {

using namespace GameApp;
using HubTests::HubTest;

// The destructor is virtual because the container hands objects out as std::unique_ptr to this
// interface, which deletes them through it.
class IGreeter {
public:
    virtual ~IGreeter() = default;
    virtual std::string Greet() const = 0;
};

class Hello : public IGreeter {
public:
    std::string Greet() const override { return "hello"; }
};

class Named : public IGreeter {
public:
    // Takes the container's argument list as a span. The emptiness check comes before args[0] is
    // read, so one type can be created both with and without arguments.
    explicit Named(std::span<const Engine::Value> args)
        : _name(args.empty() ? "nobody" : args[0].As<std::string>()) {}
    std::string Greet() const override { return _name; }

private:
    std::string _name;
};

// Takes one container through three states: nothing registered, Hello registered, then Named
// registered over it.
TEST(InterfaceImplementationContainer, CreateBuildsTheLatestRegisteredTypeOrGivesNullOrTheDefault) {
    InterfaceImplementationContainer container;
    EXPECT_EQ(container.Create<IGreeter>(), nullptr);
    // The caller gives up ownership of the default and gets an object back even though no type is
    // registered.
    std::unique_ptr<IGreeter> fallback = container.Create<IGreeter>(std::make_unique<Hello>());
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->Greet(), "hello");

    container.Register<IGreeter, Hello>();
    const std::unique_ptr<IGreeter> first = container.Create<IGreeter>();
    const std::unique_ptr<IGreeter> second = container.Create<IGreeter>();
    EXPECT_NE(first, second); // a new object each time
    EXPECT_EQ(first->Greet(), "hello");

    // A second registration for the same interface replaces the first, so from here Create gives
    // "ann" or "nobody" and no longer "hello".
    container.Register<IGreeter, Named>();
    const Engine::Value args[] = {Engine::Value("ann")};
    EXPECT_EQ(container.Create<IGreeter>(args)->Greet(), "ann");
    EXPECT_EQ(container.Create<IGreeter>()->Greet(), "nobody");
}

// Hello can only be built without arguments. Passing one must be reported as an exception, not
// dropped silently or answered with null, which already means that nothing is registered.
TEST(InterfaceImplementationContainer, ArgumentsThatNoConstructorTakesThrow) {
    InterfaceImplementationContainer container;
    container.Register<IGreeter, Hello>();
    const Engine::Value args[] = {Engine::Value(1)};
    EXPECT_THROW(container.Create<IGreeter>(args), std::invalid_argument);
}

TEST(InterfaceImplementationContainer, ResolveGivesTheStoredInstanceOrNull) {
    InterfaceImplementationContainer container;
    EXPECT_EQ(container.Resolve<IGreeter>(), nullptr);
    const auto instance = std::make_shared<Hello>();
    // The cast to the interface pointer selects registration of a ready instance. The container
    // then shares this object, so Resolve must return the same address.
    container.Register<IGreeter>(std::shared_ptr<IGreeter>(instance));
    EXPECT_EQ(container.Resolve<IGreeter>(), instance);
    EXPECT_EQ(container.Create<IGreeter>(), nullptr); // instances are not types
}

class GameAppTest : public HubTest {};

TEST_F(GameAppTest, ServicesAreMadeOnceAndUnregisteredOnesStayNull) {
    IStorageProvider* provider = Hub().StorageProvider();
    ASSERT_NE(provider, nullptr);
    // The same address twice shows that the hub keeps the service after the first read and does
    // not build another.
    EXPECT_EQ(Hub().StorageProvider(), provider);
    // Not registered until their implementations land, or never.
    EXPECT_EQ(Hub().Statistics(), nullptr);
    // Read a second time to show that a failed lookup stays null.
    EXPECT_EQ(Hub().Statistics(), nullptr);
    EXPECT_EQ(Hub().ExternalPushWrapper(), nullptr);
    EXPECT_EQ(Hub().AdsWrapper(), nullptr);
    // The log file, the native bridge and the parental gate are registered.
    EXPECT_NE(dynamic_cast<::GameApp::LogWrapper*>(Hub().LogWrapper()), nullptr);
    EXPECT_EQ(Hub().LogWrapper(), Hub().LogWrapper());
    EXPECT_NE(dynamic_cast<::GameApp::NativeWrapper*>(Hub().NativeWrapper()), nullptr);
    EXPECT_NE(dynamic_cast<ParentalControlWrapper*>(Hub().ParentalControl()), nullptr);
}

class FakeStatistics : public IStatistics {
public:
    void Set(const std::string& id, const Engine::Value& value) override { _values[id] = value; }
    // operator[] inserts a default value for an id that was never set, so reading an unknown id
    // does not throw but does add an entry.
    Engine::Value Get(const std::string& id) override { return _values[id]; }

private:
    std::map<std::string, Engine::Value> _values;
};

// Adds no behaviour. Its separate type lets a dynamic_cast tell which of two registrations was
// built, since the cast fails on a plain FakeStatistics.
class OtherStatistics : public FakeStatistics {};

TEST_F(GameAppTest, ARegistrationBeforeTheFirstReadWinsAndTheHubKeepsWhatItMade) {
    Hub().IIC().Register<IStatistics, FakeStatistics>();
    Hub().IIC().Register<IStatistics, OtherStatistics>();
    IStatistics* statistics = Hub().Statistics();
    EXPECT_NE(dynamic_cast<OtherStatistics*>(statistics), nullptr);
    // The hub already holds its object, so this registration comes too late to change what
    // Statistics() returns.
    Hub().IIC().Register<IStatistics, FakeStatistics>();
    EXPECT_EQ(Hub().Statistics(), statistics);
}

// The language is 3 in the store and 5 in memory when the load starts. Reading 3 afterwards shows
// that the record was read afresh and the unsaved change was not carried over.
TEST_F(GameAppTest, LoadStoragesReplacesRecordsMadeBeforeIt) {
    SetEncryption(true);
    GameCommonSettingStorage& early = Hub().CommonSetting();
    EXPECT_EQ(early.LanguageId, -1);
    early.LanguageId = 3;
    early.Save();
    // Only the address is kept for later, because the load replaces the record and the old
    // reference must not be read after it.
    GameCommonSettingStorage* earlyAddress = &early;
    early.LanguageId = 5; // changed in memory, never saved

    Engine::Task<> load = Hub().LoadStorages();
    // The load finishes within the call, so the checks can follow without stepping any frames.
    ASSERT_TRUE(load.IsCompleted());
    EXPECT_NE(&Hub().CommonSetting(), earlyAddress);
    EXPECT_EQ(Hub().CommonSetting().LanguageId, 3);
    EXPECT_EQ(&Hub().CommonSetting(), &Hub().CommonSetting());
}

TEST_F(GameAppTest, ACorruptPreferencesFileIsKeptAsideAndTheGameStartsFromDefaults) {
    // The JSON breaks off after a key, so it cannot be parsed. The temporary stream closes at the
    // end of this statement, which puts the text in the file before the load reads it.
    std::ofstream(_folder.Path() / "preferences.json") << "{\"GameCommonSetting\": {\"string\"";
    Engine::Task<> load = Hub().LoadStorages();
    ASSERT_TRUE(load.IsCompleted());
    EXPECT_EQ(Hub().CommonSetting().LanguageId, -1);
    EXPECT_EQ(_log.Texts(Engine::LogType::Error).size(), 1u);
    // Only the start of the name is matched, so the rest of it may vary.
    const auto copies = std::count_if(std::filesystem::directory_iterator(_folder.Path()),
                                      std::filesystem::directory_iterator(), [](const auto& entry) {
                                          return entry.path().filename().string().starts_with(
                                              "preferences.json.corrupt-");
                                      });
    EXPECT_EQ(copies, 1);

    // Saving must still work after the recovery: 2 is written, the hub restarts, and the reload
    // has to find 2 and not the default -1.
    Hub().CommonSetting().LanguageId = 2;
    Hub().CommonSetting().Save();
    Restart();
    Engine::Task<> reload = Hub().LoadStorages();
    EXPECT_EQ(Hub().CommonSetting().LanguageId, 2);
}

// Reading a record through the hub is what makes the hub hold it. Two records are touched here,
// and a third is left alone.
TEST_F(GameAppTest, ResaveStoragesWritesTheRecordsTheHubHoldsAndSkipsTheOthers) {
    SetEncryption(false);
    Hub().AudioSetting().Music = false;
    Hub().GameStatistic().AppLaunchCount = 4;
    Hub().ResaveStorages();
    // Encryption is off, so the stored text can be compared exactly. This fixes the member names,
    // their order and the number format, such as 0.0 for a time of zero.
    EXPECT_EQ(Stored("GameAudioSetting"), R"({"Music":false,"Sound":true})");
    EXPECT_EQ(
        Stored("GameStatistic"),
        R"({"RateWasShowAndClosed":false,"PlayedCars":[],"AppLaunchCount":4,"PlayedTime":0.0})");
    // This record was never read, so resaving must not create an entry of defaults for it.
    EXPECT_EQ(Stored("GameAppSave"), "<absent>");
}

TEST_F(GameAppTest, TheUserIdIsOneGuidForTheInstallUntilThePreferencesAreCleared) {
    const std::string id = Hub().UserId();
    EXPECT_TRUE(Engine::Guid::IsValid(id));
    // 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(Hub().UserId(), id);

    Restart(); // saved with the id, without any record saved
    EXPECT_EQ(Hub().UserId(), id);

    Engine::Preferences::Shared().DeleteAll();
    // The deletion is saved before the restart, so the restarted hub cannot find the old id in the
    // stored preferences.
    Engine::Preferences::Shared().Save();
    Restart();
    const std::string fresh = Hub().UserId();
    EXPECT_NE(fresh, id);

    // Renewing the storage provider must leave the id as it is and still leave a provider in
    // place.
    Hub().UpdateStorageProvider();
    EXPECT_EQ(Hub().UserId(), fresh);
    EXPECT_NE(Hub().StorageProvider(), nullptr);
}

// Without a reader, the seven switches start on. With one, each takes the reader's answer, so a
// name the setting lacks turns its switch off despite that default.
TEST_F(GameAppTest, SwitchesReadFromASettingAreOffWhenTheSettingLacksThem) {
    const StatusesStorage initial;
    EXPECT_TRUE(initial.UseEncryption && initial.UseAds && initial.UseAnalytics &&
                initial.UsePush && initial.UseParentalControl && initial.UsePromo &&
                initial.DebugApp);
    EXPECT_FALSE(initial.AppLaunched || initial.StartWithoutInternet);

    // Records every name asked for, which proves that the seven switches are read once each and in
    // this order. AppLaunched and StartWithoutInternet are not asked for.
    std::vector<std::string> asked;
    const StatusesStorage read([&asked](std::string_view name) {
        asked.emplace_back(name);
        return name != "DebugApp" && name != "UseEncryption"; // the asset lacks these two
    });
    EXPECT_EQ(asked, (std::vector<std::string>{"UseEncryption", "UseAds", "UseAnalytics", "UsePush",
                                               "UseParentalControl", "UsePromo", "DebugApp"}));
    EXPECT_FALSE(read.DebugApp);
    EXPECT_FALSE(read.UseEncryption);
    EXPECT_TRUE(read.UseAds);

    // Without "UseEncryption" records are stored as plain text.
    Hub().Statuses = read;
    GameAudioSettingStorage().Save();
    EXPECT_EQ(Stored("GameAudioSetting"), R"({"Music":true,"Sound":true})");
}

} // namespace

namespace {

TEST_F(GameAppTest, TheConnectionKindDecidesInternetAndDownloadConfirmation) {
    struct Case {
        NetworkTypeEnum kind;
        bool internet;
        bool confirm;
    };
    // An undefined kind counts as online, so only None blocks the internet. Only Mobile asks
    // before a download.
    const Case cases[] = {
        {NetworkTypeEnum::Undefined, true, false},
        {NetworkTypeEnum::None, false, false},
        {NetworkTypeEnum::Mobile, true, true},
        {NetworkTypeEnum::WiFi, true, false},
    };
    // Put back after the loop, which would otherwise leave WiFi set. The checks inside are EXPECT
    // and not ASSERT, so a failed one does not skip the restore.
    const NetworkTypeEnum before = NetworkType;
    for (const Case& c : cases) {
        NetworkType = c.kind;
        EXPECT_EQ(Hub().InternetAvailable(), c.internet) << static_cast<int>(c.kind);
        EXPECT_EQ(Hub().NeedConfirmDownload(), c.confirm) << static_cast<int>(c.kind);
    }
    NetworkType = before;
}

TEST_F(GameAppTest, TheRemoteProviderWorksOnTheHubsBackendServices) {
    EXPECT_NE(dynamic_cast<RemoteConfigProvider*>(Hub().RemoteProvider()), nullptr);
    // The static link must give the very object the hub holds, not a second provider with a state
    // of its own.
    EXPECT_EQ(SettingHubLink::GetRemoteProvider(), Hub().RemoteProvider());
}

} // namespace
