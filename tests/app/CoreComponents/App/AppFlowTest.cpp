/*
 * Checks the start-up, launch and flow components by running their scene and comparing journal,
 * records, errors and audio state with expected values. StartUpTest does most of the work: it
 * brings the process into the state its case describes, discards what that left in the log and
 * journal, and opens the scene once more for the visit that counts. The other tests begin at an
 * open scene, or at one closed midway, and send a single message or change one flag. The last test
 * needs no scene and looks at the type registry alone.
 */
#include "app/Core/Messages/GamePlay/PuzzleMessages.h"
#include "app/Core/Messages/NetworkMessages.h"
#include "app/Core/Records/CommonInternalStorage.h"
#include "app/Core/Records/GameAudioSettingStorage.h"
#include "app/Core/Records/GameStatisticStorage.h"
#include "app/Core/Records/GameplayInternalStorage.h"
#include "app/Core/Records/PermissionData.h"
#include "components/SoundPack/Engine/SoundEngine.h"
#include "engine/device/DeviceState.h"
#include "engine/input/Input.h"
#include "engine/services/BackendServices.h"
#include "runtime/LogicComponent/ComponentCatalogue.h"
#include "runtime/LogicComponent/EditorAttributes.h"
#include "runtime/Utility/LibraryNames.h"
#include "tests/app/CoreComponents/App/AppFlowFixture.h"

#include <ostream>

#include <gmock/gmock.h>

namespace AppFlowTests {
namespace {

using Kind = Engine::BackendError::Kind;
using Strings = std::vector<std::string>;

// Stands above INIT_FAILED and SIGN_IN_FAILED, which are built from it: globals of one source file
// are initialised from top to bottom.
const std::string BACKEND_DOWN = "the backend services are not reachable";

// The journal of a first launch from the loading screen's completion on, when the catalogue
// loads: the flow's answers come first, the counting after them.
Strings CountedLaunch(int count) {
    // A count of 1 gives nine lines and a count of 2 gives eight, because the tracking line
    // belongs to the first counted launch alone.
    Strings lines{"CanInitialize",
                  "Launch launched=false",
                  "Update",
                  "ValidatePrize",
                  "MainScreen 2",
                  "attribute SessionCounter int " + std::to_string(count),
                  "attribute StoreName text Shop"};
    if (count == 1) {
        lines.push_back("tracking 0");
    }
    // "Complete" comes from the launch component's output and closes the list, after the
    // attributes have been sent.
    lines.push_back("Complete");
    return lines;
}

// The head is taken by value, so the shared constants passed in stay unchanged.
Strings Concat(Strings head, const Strings& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

const Strings WITH_LANGUAGE_WINDOW = {"PreInitialize", "LanguagesWindow", "SetLanguage 0",
                                      "Initialized", "LoadingScreen"};
// The same opening with a language id already in the saved settings: the window and the
// SetLanguage line drop out.
const Strings LANGUAGE_CHOSEN = {"PreInitialize", "Initialized", "LoadingScreen"};

// The defaults describe an undisturbed start that ends with one counted launch and no errors, so a
// case names just its differences. Members are set by designated initialisers, which must follow
// the order of declaration.
struct StartUpCase {
    const char* name;
    // Full visits in earlier processes, and returns from a drive in this one before the visit
    // the journal shows.
    int processesBefore = 0;
    int drivesBefore = 0;
    bool languageChosen = false;
    bool failInitialize = false;
    // Empty means that signing in succeeds.
    std::optional<Kind> signInFailure;
    bool refusePermissions = false;
    bool noCatalogue = false;
    // A record whose read fails (its stored text says 5 launches).
    std::string unreadable;
    // Holds the lines of the last opening alone; those of earlier visits are cleared beforehand.
    Strings journal;
    int launchCount = 1;
    Strings errors;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failure would print the raw bytes of the case.
void PrintTo(const StartUpCase& c, std::ostream* out) {
    *out << c.name;
}

class StartUpTest : public AppFlowTest, public ::testing::WithParamInterface<StartUpCase> {};

// The preparation runs in a fixed order: stored record, earlier processes, language, drives, then
// failures. Steps that call NewProcess come first, because a new hub would lose what the later
// steps set on it.
TEST_P(StartUpTest, TheMainSceneRunsStartUpLaunchAndFlowInOrder) {
    const StartUpCase& c = GetParam();
    CatalogueAvailable = !c.noCatalogue;
    const std::string storedStatistic =
        R"({"RateWasShowAndClosed":false,"PlayedCars":[],"AppLaunchCount":5,"PlayedTime":0.0})";
    if (!c.unreadable.empty()) {
        Engine::Preferences::Shared().SetString(c.unreadable, storedStatistic);
        // Saved before NewProcess resets the shared preferences; the text would otherwise not
        // reach the new process.
        Engine::Preferences::Shared().Save();
        FailingReadProvider::FailingKey = c.unreadable;
        NewProcess();
    }
    // Each round is a full visit followed by a new hub, so the next one learns of it through the
    // saved records alone. One round raises the expected launch count from 1 to 2.
    for (int i = 0; i < c.processesBefore; ++i) {
        OpenMainScene();
        CloseMainScene();
        NewProcess();
    }
    // Written after the last process change and saved, so that the start-up finds it when it loads
    // the records.
    if (c.languageChosen) {
        Hub().CommonSetting().LanguageId = 2;
        Hub().CommonSetting().Save();
    }
    // With two drives the scene is opened, closed, opened, closed, and opened a last time below.
    // The journal therefore shows the second return, in the same process as the first launch.
    for (int i = 0; i < c.drivesBefore; ++i) {
        if (i == 0) {
            OpenMainScene();
            // From here on a record load or a service call would show as an error.
            FailingReadProvider::FailingKey = "GameAppSave";
            Hub().BackendServices().FailInitialize = true;
        }
        CloseMainScene();
        // Stands for the car driven while the main scene was closed. Both returns use 7, and
        // PlayedCars is expected to hold it once.
        Hub().GamePlayInternal().CarId = 7;
        if (i + 1 < c.drivesBefore) {
            OpenMainScene();
        }
    }
    // Fetched here because the preparation above may have replaced the hub, and with it the
    // services.
    Engine::BackendServices& backend = Hub().BackendServices();
    // Keeps the failure switched on by the drive loop; plain assignment from the case would turn
    // it off again.
    backend.FailInitialize = backend.FailInitialize || c.failInitialize;
    backend.SignInFailure = c.signInFailure;
    if (c.refusePermissions) {
        Hub().CommonInternal().PermissionStates.emplace_back(GameApp::AndroidPermission::INTERNET,
                                                             true, false);
    }
    // Drops the lines and errors of the preparation, so the expectations cover the next opening
    // alone.
    log.Clear();
    Journal().clear();

    OpenMainScene();

    EXPECT_EQ(Journal(), c.journal);
    // Read from the hub in memory. After an unreadable record it is 1, since counting began anew,
    // while the stored text still says 5.
    EXPECT_EQ(Hub().GameStatistic().AppLaunchCount, c.launchCount);
    EXPECT_EQ(Errors(), c.errors);
    if (c.drivesBefore > 0) {
        EXPECT_EQ(Hub().GameStatistic().PlayedCars, std::vector<int>{7});
    }
    if (!c.unreadable.empty()) {
        EXPECT_EQ(Engine::Preferences::Shared().GetString(c.unreadable), storedStatistic)
            << "the record that could not be read is kept as stored";
    }
    // Left out for returns, which skip initialisation, and for cases with errors.
    if (c.drivesBefore == 0 && c.errors.empty()) {
        EXPECT_EQ(Engine::DeviceState::Current().TargetFrameRate(), 60);
        EXPECT_EQ(Engine::DeviceState::Current().SleepTimeout(), Engine::DeviceState::NEVER_SLEEP);
        EXPECT_FALSE(Engine::Input::Current()->MultiTouchEnabled());
    }
}

const std::string INIT_FAILED =
    "[GameAppComponent]: wrong backend services initialize [" + BACKEND_DOWN + "]";
const std::string SIGN_IN_FAILED =
    "[GameAppComponent]: wrong backend services authentification [" + BACKEND_DOWN + "]";

// BackendInitialisationFails sets a sign-in failure too, yet expects INIT_FAILED alone: after a
// failed initialisation no sign-in error follows. Backend errors do not stop the launch, which is
// counted as usual. Refused permissions end before the count, so it stays 0 and no attributes are
// sent. In NoCatalogue the restart comes before the counting, and the count still ends at 1. In
// both of these "load scene Main" comes after "Complete", although "Restart" was noted earlier.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartUpTest,
    ::testing::Values(
        StartUpCase{.name = "FreshInstall",
                    .journal = Concat(WITH_LANGUAGE_WINDOW, CountedLaunch(1))},
        StartUpCase{.name = "SecondProcess",
                    .processesBefore = 1,
                    .languageChosen = true,
                    .journal = Concat(LANGUAGE_CHOSEN, CountedLaunch(2)),
                    .launchCount = 2},
        StartUpCase{.name = "TwoReturnsFromADrive",
                    .drivesBefore = 2,
                    .journal = {"PreInitialize", "SkipInitialize", "Launch launched=true", "Update",
                                "ValidatePrize", "MainScreen 0", "Complete"}},
        StartUpCase{.name = "BackendInitialisationFails",
                    .languageChosen = true,
                    .failInitialize = true,
                    .signInFailure = Kind::Authentication,
                    .journal = Concat(LANGUAGE_CHOSEN, CountedLaunch(1)),
                    .errors = {INIT_FAILED}},
        StartUpCase{.name = "SignInRefused",
                    .languageChosen = true,
                    .signInFailure = Kind::Authentication,
                    .journal = Concat(LANGUAGE_CHOSEN, CountedLaunch(1)),
                    .errors = {SIGN_IN_FAILED}},
        StartUpCase{.name = "SignInUnanswered",
                    .languageChosen = true,
                    .signInFailure = Kind::Request,
                    .journal = Concat(LANGUAGE_CHOSEN, CountedLaunch(1)),
                    .errors = {SIGN_IN_FAILED}},
        StartUpCase{.name = "RequiredPermissionsRefused",
                    .languageChosen = true,
                    .refusePermissions = true,
                    .journal = Concat(LANGUAGE_CHOSEN,
                                      {"CanInitialize", "Launch launched=false", "RequiredDenied",
                                       "Restart", "Complete", "load scene Main"}),
                    .launchCount = 0},
        StartUpCase{
            .name = "NoCatalogue",
            .languageChosen = true,
            .noCatalogue = true,
            .journal = Concat(LANGUAGE_CHOSEN,
                              {"CanInitialize", "Launch launched=false", "Update", "Restart",
                               "attribute SessionCounter int 1", "attribute StoreName text Shop",
                               "tracking 0", "Complete", "load scene Main"})},
        StartUpCase{
            .name = "ARecordFailsToLoad",
            .unreadable = "GameStatistic",
            .journal = Concat(WITH_LANGUAGE_WINDOW, CountedLaunch(1)),
            .errors = {"[GameAppComponent]: wrong storages load [the store cannot be read]",
                       "[GameDataStorage.Save]: record [GameStatistic] was not read at start-up, "
                       "it is not saved"}}),
    [](const ::testing::TestParamInfo<StartUpCase>& info) { return info.param.name; });

TEST_F(AppFlowTest, ARestartAfterACountedLaunchTakesTheLaunchBackAndReloadsTheMainScene) {
    OpenMainScene();
    ASSERT_EQ(Hub().GameStatistic().AppLaunchCount, 1);
    // Set to true so that the check below proves the restart clears it.
    Hub().Statuses->StartWithoutInternet = true;
    Journal().clear();

    GameApp::Messages::Restart::Call(std::make_shared<GameApp::Messages::Restart>());
    // The scene load is noted later than the restart, so a frame is given for it.
    Frames(1);

    EXPECT_EQ(Hub().GameStatistic().AppLaunchCount, 0);
    EXPECT_FALSE(Hub().Statuses->AppLaunched);
    EXPECT_FALSE(Hub().Statuses->StartWithoutInternet);
    EXPECT_EQ(Journal(), (Strings{"Restart", "load scene Main"}));
    // The new hub has to read the record from the store, which shows that the lowered count was
    // saved and not just changed in memory.
    NewProcess();
    EXPECT_EQ(Hub().GameStatistic().AppLaunchCount, 0) << "saved";
}

// The graph holds just the start-up component and the probe; the test ends before a launch or flow
// component would be needed.
TEST_F(AppFlowTest, AStartUpWhoseComponentIsDestroyedWhileWaitingEndsQuietly) {
    Hub().CommonSetting().LanguageId = 1;
    Hub().CommonSetting().Save();
    Engine::SceneObject& host = Engine::SceneObject::Create("Logic");
    controller = &host.AddComponent<Quelmar::LogicController>();
    Quelmar::Testing::GraphMaker graph;
    auto& data =
        graph.Storage.Components.AddComponent("Game", "GameApp.GameAppComponent", {}, "{}");
    data.InstanceName = "App";
    const std::string app = data.Id();
    std::string probe = graph.Add("Probe", "Probe", "{}", "Test");
    graph.Link(app, "PreInitialize", probe, "Pre");
    SubscribeStandIns();
    controller.Get()->RunLogicExternal(&graph.Storage);
    // No frame has run since the logic started, so the component is destroyed while its first wait
    // is pending. The four frames after it give that wait the chance to resume; even
    // "PreInitialize" must not appear then.
    CloseMainScene(); // the services' initialisation is still under way
    Frames(4);
    EXPECT_EQ(Journal(), Strings{});
    EXPECT_EQ(Errors(), Strings{});
}

struct SnapshotCase {
    bool music;
    bool sound;
    Quelmar::SnapshotMixerType snapshot;
};

void PrintTo(const SnapshotCase& c, std::ostream* out) {
    *out << "music " << c.music << ", sound " << c.sound;
}

class SnapshotTest : public AppFlowTest, public ::testing::WithParamInterface<SnapshotCase> {};

TEST_P(SnapshotTest, TheStartHookAppliesTheSnapshotOfTheAudioSwitchesAndPlaysTheMusic) {
    const SnapshotCase& c = GetParam();
    // Saved before the scene opens, because the start-up loads the records and would not see
    // values held in memory alone.
    Hub().AudioSetting().Music = c.music;
    Hub().AudioSetting().Sound = c.sound;
    Hub().AudioSetting().Save();

    OpenMainScene();

    Quelmar::SoundEngine& engine = *Quelmar::SoundEngine::Instance();
    EXPECT_EQ(engine.GetCurrentSnapshot(), c.snapshot);
    // Expected for both positions of the music switch: muting works through the mixer snapshot,
    // and the source goes on playing.
    EXPECT_TRUE(engine.SoundIsPlaying(MUSIC, CHANNEL));
    EXPECT_THAT(log.Texts(Engine::LogType::Warning),
                ::testing::Contains("[CommonAppController]: snapshot [MusicLow] not found, it is "
                                    "not registered"))
        << "the scene has no MusicLow snapshot";
}

// The four combinations of the two switches, each with its own snapshot: music off and sound on
// gives SoundUnmuteMusicMute, for instance.
INSTANTIATE_TEST_SUITE_P(
    Switches, SnapshotTest,
    ::testing::Values(SnapshotCase{false, false, Quelmar::SnapshotMixerType::AudioMute},
                      SnapshotCase{false, true, Quelmar::SnapshotMixerType::SoundUnmuteMusicMute},
                      SnapshotCase{true, false, Quelmar::SnapshotMixerType::SoundMuteMusicUnmute},
                      SnapshotCase{true, true, Quelmar::SnapshotMixerType::AudioUnmute}));

// The tags are those FlowJson gives for _internetLost and _noInternetButDataExist.
struct LostCase {
    bool startWithoutInternet;
    const char* tag;
};

void PrintTo(const LostCase& c, std::ostream* out) {
    *out << c.tag;
}

class NetworkLostTest : public AppFlowTest, public ::testing::WithParamInterface<LostCase> {};

TEST_P(NetworkLostTest, ALostConnectionShowsTheAlertOfHowTheGameStartedAndRunsTheCallbackOnClose) {
    OpenMainScene();
    // Set after the scene has opened, because the start-up itself may write this flag.
    Hub().Statuses->StartWithoutInternet = GetParam().startWithoutInternet;
    Journal().clear();
    int closed = 0;
    GameApp::Messages::Network::Lost::Call(std::make_shared<GameApp::Messages::Network::Lost>(
        GameApp::Messages::Callback([&closed] { ++closed; })));
    EXPECT_EQ(Journal(), Strings{std::string("Alert ") + GetParam().tag});
    EXPECT_EQ(closed, 1);
}

INSTANTIATE_TEST_SUITE_P(Starts, NetworkLostTest,
                         ::testing::Values(LostCase{false, "InternetLost"},
                                           LostCase{true, "NoInternetButData"}));

TEST_F(AppFlowTest, TheFirstCatalogueLoadRemembersWhetherTheGameStartedWithoutInternet) {
    GameApp::NetworkType = GameApp::NetworkTypeEnum::None;
    OpenMainScene();
    // Put back before the check, so that later tests do not inherit None. The flag has to stay
    // true although the network type has changed since.
    GameApp::NetworkType = GameApp::NetworkTypeEnum::Undefined;
    EXPECT_TRUE(Hub().Statuses->StartWithoutInternet);
}

TEST_F(AppFlowTest, LeavingAPuzzleReplaysTheMusicFadingIn) {
    OpenMainScene();
    Frames(8); // a second into the music
    GameApp::Messages::GamePlay::Puzzle::Cancel::Call(
        std::make_shared<GameApp::Messages::GamePlay::Puzzle::Cancel>());
    // Two frames are 0.25 seconds into the fade, so the volume must still be below full. Eight
    // more make 1.25 seconds, by which time it has to be exactly 1.
    Frames(2);
    const float fading = music->GetVolume();
    Frames(8);
    EXPECT_LT(fading, 1.0f);
    EXPECT_EQ(music->GetVolume(), 1.0f);
    EXPECT_TRUE(Quelmar::SoundEngine::Instance()->SoundIsPlaying(MUSIC, CHANNEL));
}

// Uses its own registry and no fixture, so the global registry is left alone.
TEST(AppComponentsTypes, TheComponentsAreFiledInTheCatalogueUnderTheirStoredNames) {
    Engine::TypeRegistry registry;
    Game::RegisterAppStackTypes(registry);
    struct Entry {
        const char* storedName;
        const char* name;
        const char* tooltip;
    };
    for (const Entry& e :
         {Entry{"GameApp.GameAppComponent", "Game App", "initialize game app"},
          Entry{"GameApp.GameAppLaunchMessage", "Game App Launch Message",
                "send app launch message"},
          Entry{"GameApp.CommonAppController", "Common App Controller", "common app controller"}}) {
        // Adds the stored name to a failure message, since the three entries share the same
        // checks.
        SCOPED_TRACE(e.storedName);
        const Engine::TypeInfo* type = registry.Find(Quelmar::GAME_LIBRARY_STR, e.storedName);
        // ASSERT and not EXPECT, because the pointer is used next; a failure ends the test and
        // leaves the remaining entries unchecked.
        ASSERT_NE(type, nullptr);
        const Engine::Value* entry =
            type->Attributes().Find(Quelmar::ComponentDefinitionAttribute::ATTRIBUTE_STR);
        ASSERT_NE(entry, nullptr);
        const auto& definition = entry->As<Quelmar::ComponentDefinitionAttribute>();
        EXPECT_EQ(definition.Name, e.name);
        EXPECT_EQ(definition.Tooltip, e.tooltip);
    }
}

} // namespace
} // namespace AppFlowTests
