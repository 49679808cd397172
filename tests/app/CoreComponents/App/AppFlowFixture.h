#pragma once

#include "app/AppTypes.h"
#include "app/Core/GameApp.h"
#include "app/Core/InterfaceImplementationContainer.h"
#include "app/Core/Interfaces/IAnalyticsWrapper.h"
#include "app/Core/Interfaces/IStorageProvider.h"
#include "app/Core/Messages/GUIMessages.h"
#include "app/Core/Messages/LocalizationMessages.h"
#include "app/Core/Messages/MetaMessages.h"
#include "app/Core/Messages/PermissionMessages.h"
#include "app/Core/Messages/TopLevelMessages.h"
#include "app/Core/Records/GameCommonSettingStorage.h"
#include "app/Core/Settings/Setting.h"
#include "app/Core/Storage/GameDataStorage.h"
#include "app/Core/Storage/PreferencesProvider.h"
#include "app/CoreComponents/Platform/Platform.h"
#include "app/CoreComponents/Platform/PlatformMessages.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/log/Debug.h"
#include "engine/object/Ref.h"
#include "engine/player/Player.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/storage/DeviceId.h"
#include "engine/storage/PersistentData.h"
#include "engine/storage/Preferences.h"
#include "runtime/Events/GlobalEvent.h"
#include "runtime/Logic/Controller/LogicController.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/Utility/AssemblyHelper.h"
#include "tests/components/ObjectTable.h"
#include "tests/runtime/Logic/Controller/GraphFixture.h"
#include "tests/support/TempFolder.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// The main scene of the application as a graph (start-up, launch and flow components over one
// setting set), with stand-ins for the windows, the catalogue controller, analytics and storage
// that write what they are asked for into one journal.
namespace AppFlowTests {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

// The graph's outputs, noted by name.
struct Probe : Quelmar::LogicComponent {
    Quelmar::INPUT_POINT<> Pre;
    Quelmar::INPUT_POINT<> Can;
    Quelmar::INPUT_POINT<> Skip;
    Quelmar::INPUT_POINT<> Done;
    // The texts are not the field names: a signal on Can is journalled as "CanInitialize" and one
    // on Done as "Complete".
    void Constructor() override {
        Pre.Handler = [] { Journal().push_back("PreInitialize"); };
        Can.Handler = [] { Journal().push_back("CanInitialize"); };
        Skip.Handler = [] { Journal().push_back("SkipInitialize"); };
        Done.Handler = [] { Journal().push_back("Complete"); };
    }
    static constexpr Engine::StoredName<Probe> STORED_NAME{"Test.Probe"};
    // These strings are the input names that graph.Link uses in OpenMainScene, so the two places
    // have to change together.
    static void Describe(Engine::TypeBuilder<Probe>& t) {
        t.Base<Quelmar::LogicComponent>();
        t.Field("Pre", &Probe::Pre);
        t.Field("Can", &Probe::Can);
        t.Field("Skip", &Probe::Skip);
        t.Field("Done", &Probe::Done);
    }
};

// Analytics that notes each call.
class RecordingAnalytics : public GameApp::IAnalyticsWrapper {
public:
    bool IsInitialized() const override { return true; }
    Engine::Task<> Initialize(std::span<const Engine::Value>) override { co_return; }
    void SendEvent(const std::string& message) override { Journal().push_back("event " + message); }
    // The overloads with parameters note the message alone; the parameters cannot be checked
    // through the journal.
    void SendEvent(const std::string& message, const std::string&, const std::string&) override {
        Journal().push_back("event " + message);
    }
    void SendEvent(const std::string& message,
                   const std::unordered_map<std::string, Engine::Value>&) override {
        Journal().push_back("event " + message);
    }
    // Ad impressions and session pauses leave no line, so they do not show up in an expected
    // journal.
    void SendAdsImpressionData(const std::string&, const std::string&, const std::string&,
                               const std::string&, const std::string&, double) override {}
    void SendUserAttribute(const std::string& name, const Engine::Value& value) override {
        // The type is part of the line, so a count sent as text would not match: the int 1 under
        // SessionCounter gives "attribute SessionCounter int 1", the string Shop under StoreName
        // gives "attribute StoreName text Shop". Other types become "other" and lose their value.
        std::string text = value.Is<int>()           ? "int " + std::to_string(value.As<int>())
                           : value.Is<std::string>() ? "text " + value.As<std::string>()
                                                     : "other";
        Journal().push_back("attribute " + name + " " + text);
    }
    void SendTrackingEvents(GameApp::AnalyticsTrackingEventsEnum ev) override {
        // Enumerators are written as numbers, here and for MainScreen, so renumbering the enum
        // alters the expected texts.
        Journal().push_back("tracking " + std::to_string(static_cast<int>(ev)));
    }
    void ResumeSession() override {}
    void PauseSession() override {}
};

// The preferences, except that reading one key fails as a broken store does.
class FailingReadProvider : public GameApp::PreferencesProvider {
public:
    // Static because the container creates the provider from its type alone and a test has no
    // instance to configure. It also outlives NewProcess, so a key set before that call applies to
    // the new process.
    inline static std::string FailingKey;
    Engine::Task<std::optional<std::string>> ReadData(const std::string& dataType) override {
        if (dataType == FailingKey) {
            // ReadData is not a coroutine, so the exception leaves during the call itself and not
            // when the returned task is awaited.
            throw std::runtime_error("the store cannot be read");
        }
        return PreferencesProvider::ReadData(dataType);
    }
};

// GoogleTest creates a new fixture object for each test and each parameter value, so constructor
// and destructor bracket exactly one test.
class AppFlowTest : public ::testing::Test {
protected:
    // The name of the scene object with the audio source and the name of its mixer group. FlowJson
    // repeats both as literals under _music, so a change here has to be made there too.
    static constexpr const char* MUSIC = "Menu";
    static constexpr const char* CHANNEL = "Music";

    AppFlowTest()
        : player(Options()) {
        // The folder is set before the preferences are reset and the hub is made, so that what
        // they open afterwards lies in this test's temporary folder.
        Engine::PersistentData::SetPath(folder.Path());
        Engine::Preferences::ResetShared();
        Engine::DeviceId::SetForTests("test-device-0001");
        Engine::TypeRegistry& registry = Engine::TypeRegistry::Global();
        registry.Clear();
        Game::RegisterAppStackTypes(registry);
        registry.Register<Probe>("Test");
        Quelmar::AssemblyHelper::Reset(registry);
        Journal().clear();
        FailingReadProvider::FailingKey.clear();
        NewProcess();
        Engine::SceneManager& scenes = player.GetWorld().Scenes();
        // Main stands at index 1, which FlowJson repeats as _sceneIndex.
        scenes.SetBuildList({"Boot", "Main"});
        // The loader builds nothing and reports success, so a scene load is visible as one journal
        // line, such as "load scene Main".
        scenes.SetLoader([](std::string_view name, Engine::Scene&) {
            Journal().push_back("load scene " + std::string(name));
            return true;
        });
        mixer = std::make_unique<Engine::AudioMixer>("Mixer");
        // Each name serves as the snapshot's name and, through the map, as the id under which
        // FlowJson refers to it. FlowJson also names MusicLow, which is absent here; SnapshotTest
        // expects the warning about it.
        for (const char* kind :
             {"AudioUnmute", "AudioMute", "SoundMuteMusicUnmute", "SoundUnmuteMusicMute"}) {
            snapshots[kind] = &mixer->AddSnapshot(kind);
        }
        auto& music = Engine::SceneObject::Create(MUSIC).AddComponent<Engine::AudioSource>();
        music.SetClip(&tune);
        music.SetOutputAudioMixerGroup(&mixer->AddGroup(CHANNEL, mixer->GetMaster()));
        this->music = &music;
        local.Enable();
        player.Step();
    }
    // The body runs while the members still exist, so the hub and the record layer are reset
    // before the player, the mixer and the folder are destroyed.
    ~AppFlowTest() override {
        GameApp::GameApp::ResetInstance();
        GameApp::GameDataStorage::ResetInstance();
        Engine::TypeRegistry::Global().Clear();
        Quelmar::AssemblyHelper::Reset(Engine::TypeRegistry::Global());
        Engine::DeviceId::ResetForTests();
        Engine::Preferences::ResetShared();
        Engine::PersistentData::SetPath({});
    }

    static Engine::PlayerOptions Options() {
        Engine::PlayerOptions options;
        // An eighth of a second is exact in binary floating point, so frame times add up without
        // rounding: eight frames are one second.
        options.frameSeconds = 0.125f;
        return options;
    }

    static GameApp::GameApp& Hub() { return GameApp::GameApp::Instance(); }

    // A new process over the same data folder: hub, record layer and preferences start again,
    // with the recording analytics and the store that fails on `FailingKey` in the container.
    void NewProcess() {
        GameApp::GameApp::ResetInstance();
        GameApp::GameDataStorage::ResetInstance();
        Engine::Preferences::ResetShared();
        using Container = GameApp::InterfaceImplementationContainer;
        // The container is reached through the hub, so both registrations have to follow the
        // reset; those made on the previous hub are not carried over by this code.
        Hub().IIC().Register<GameApp::IAnalyticsWrapper>(
            Container::Factory<GameApp::IAnalyticsWrapper>(
                [](std::span<const Engine::Value>) -> std::unique_ptr<GameApp::IAnalyticsWrapper> {
                    return std::make_unique<RecordingAnalytics>();
                }));
        Hub().IIC().Register<GameApp::IStorageProvider, FailingReadProvider>();
    }

    // The main scene: its graph joined on a new controller, the stand-ins on its bus.
    void OpenMainScene() {
        Engine::SceneObject& host = Engine::SceneObject::Create("Logic");
        controller = &host.AddComponent<Quelmar::LogicController>();
        // The local reference hides the member of the same name for the rest of the method.
        Quelmar::LogicController& controller = *this->controller.Get();
        // Maps the "_id" strings in the components' JSON to live objects. It is handed over before
        // the logic runs, so the ids can be looked up when the graph is built.
        std::map<std::string, Engine::Object*> table{{"Local", &local}};
        for (const auto& [kind, snapshot] : snapshots) {
            table[kind] = snapshot;
        }
        Quelmar::Components::Testing::SetObjectTable(controller, table);
        Quelmar::Testing::GraphMaker graph;
        // Adds a component of the "Game" library and returns its generated id, which the links
        // below need; the instance name is not what they use.
        auto add = [&graph](const std::string& type, const std::string& name,
                            const std::string& json = "{}") {
            auto& data = graph.Storage.Components.AddComponent("Game", type, {}, json);
            data.InstanceName = name;
            return data.Id();
        };
        std::string settings = add("GameApp.VariableSettingSet", "Settings",
                                   R"({"_value": {"Settings": [{"_id": "Local"}]}})");
        std::string flow = add("GameApp.CommonAppController", "Flow", FlowJson());
        std::string launch = add("GameApp.GameAppLaunchMessage", "Launch");
        std::string app = add("GameApp.GameAppComponent", "App");
        std::string probe = graph.Add("Probe", "Probe", "{}", "Test");
        // The three components share one setting set, so they see the same Local setting with its
        // StoreName.
        for (const std::string& user : {app, launch, flow}) {
            graph.VariableLink(user, "Settings", settings);
        }
        // On CanInitialize and SkipInitialize the probe is linked ahead of the launch component.
        // The expected journals rely on this: "CanInitialize" stands before "Launch
        // launched=false".
        graph.Link(app, "PreInitialize", probe, "Pre");
        graph.Link(app, "CanInitialize", probe, "Can");
        graph.Link(app, "CanInitialize", launch, "Send");
        graph.Link(app, "SkipInitialize", probe, "Skip");
        graph.Link(app, "SkipInitialize", launch, "Send");
        graph.Link(launch, "Complete", probe, "Done");
        // Subscribed after the controller exists, since the handlers go on its bus, and before the
        // logic runs, so that the first messages already find an answer.
        SubscribeStandIns();
        controller.RunLogicExternal(&graph.Storage);
        // Six frames, 0.75 seconds of game time, let the asynchronous start-up finish, so callers
        // can read the journal as soon as this returns.
        Frames(6);
    }

    // The scene goes as a scene load takes it.
    void CloseMainScene() {
        // With no controller open the destruction is skipped, so a repeated call does no harm. The
        // whole host object is destroyed, not just the component, and at once, without waiting for
        // a frame.
        if (Quelmar::LogicController* open = controller.Get()) {
            Engine::Object::DestroyImmediate(&open->GetSceneObject());
        }
        controller = nullptr;
    }

    std::string FlowJson() const {
        return R"({"_mainScene": {"_sceneName": "Main", "_sceneIndex": 1},
                   "_internetLost": {"Tag": "InternetLost"},
                   "_noInternetButDataExist": {"Tag": "NoInternetButData"},
                   "_music": {"Name": "Menu", "Channel": "Music"},
                   "_audioUnmuteSnapshot": {"_id": "AudioUnmute"},
                   "_audioMuteSnapshot": {"_id": "AudioMute"},
                   "_soundMuteMusicUnmuteSnapshot": {"_id": "SoundMuteMusicUnmute"},
                   "_soundUnmuteMusicMuteSnapshot": {"_id": "SoundUnmuteMusicMute"},
                   "_musicLowSnapshot": {"_id": "MusicLow"}})";
    }

    // Takes a plain function pointer, so handlers cannot capture the fixture. What they use is
    // therefore static: Hub, Catalogue, CatalogueAvailable and the journal.
    template <class M>
    static void On(void (*handler)(const M&)) {
        Quelmar::GlobalEvent::Instance()->Subscribe<M>(Engine::Delegate<void(const M&)>(handler));
    }

    // The loading screen, the language window, the catalogue controller, the alert and the other
    // answering screens, reduced to their answers.
    void SubscribeStandIns() {
        namespace M = GameApp::Messages;
        using PM = PlatformBase::Platform::Messages;
        On<M::GUI::ShowLanguagesWindow>(+[](const M::GUI::ShowLanguagesWindow& m) {
            Journal().push_back("LanguagesWindow");
            if (m.Closed) {
                m.Closed();
            }
        });
        On<M::Localization::SetLanguage>(+[](const M::Localization::SetLanguage& m) {
            Journal().push_back("SetLanguage " + std::to_string(m.LanguageId));
            Hub().CommonSetting().LanguageId = m.LanguageId;
        });
        On<M::Initialized>(+[](const M::Initialized&) { Journal().push_back("Initialized"); });
        On<M::GUI::ShowLoadingScreen>(+[](const M::GUI::ShowLoadingScreen& m) {
            Journal().push_back("LoadingScreen");
            m.Complete();
        });
        On<M::Launch>(+[](const M::Launch&) {
            // AppLaunched is read at the moment the message arrives, which tells a first launch
            // ("false") from a return ("true").
            Journal().push_back(std::string("Launch launched=") +
                                (Hub().Statuses->AppLaunched ? "true" : "false"));
        });
        On<M::Permission::RequiredDenied>(+[](const M::Permission::RequiredDenied&) {
            Journal().push_back("RequiredDenied");
            // Restart is sent from inside this handler, so its line follows directly after
            // "RequiredDenied".
            M::Restart::Call(std::make_shared<M::Restart>());
        });
        On<M::Restart>(+[](const M::Restart&) { Journal().push_back("Restart"); });
        On<PM::Update>(+[](const PM::Update&) {
            Journal().push_back("Update");
            GameApp::CommonInternalStorage& internal = Hub().CommonInternal();
            // Read before the catalogue is set below, otherwise it would be true at the first
            // update too. With a new hub and no platform yet, the first update answers false; once
            // the platform is set, the next one answers true.
            const bool early = internal.CurrentPlatform() != nullptr;
            // Without a catalogue the platform stays as it was, yet completion is still reported;
            // the NoCatalogue case expects the flow to answer that with a restart.
            if (CatalogueAvailable) {
                internal.SetCurrentPlatform(&Catalogue());
            }
            PM::UpdateComplete::Call(std::make_shared<PM::UpdateComplete>(early));
        });
        On<M::Meta::ValidatePrize>(
            +[](const M::Meta::ValidatePrize&) { Journal().push_back("ValidatePrize"); });
        On<M::GUI::ShowMainScreen>(+[](const M::GUI::ShowMainScreen& m) {
            Journal().push_back("MainScreen " + std::to_string(static_cast<int>(m.CallSource)));
        });
        On<M::GUI::ShowAlert>(+[](const M::GUI::ShowAlert& m) {
            Journal().push_back("Alert " + m.Tag);
            // Closes the alert at once, as if the player had dismissed it, so its callback has run
            // before the sender gets control back.
            if (m.Closed) {
                m.Closed();
            }
        });
    }

    // A loaded catalogue without positions.
    struct EmptyCatalogue : PlatformBase::Platform {
        std::vector<const PlatformBase::PlatformPositionDescription*>
        PositionRecords() const override {
            return {};
        }
        std::vector<PlatformBase::PlatformPositionsPack*> PackRecords() override { return {}; }
    };

    static PlatformBase::Platform& Catalogue() {
        // Static storage keeps the pointer given to the hub valid across scenes and process
        // changes.
        static EmptyCatalogue platform;
        return platform;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            player.Step();
        }
    }

    std::vector<std::string> Errors() const { return log.Texts(Engine::LogType::Error); }

    // Static for the handler of Update; StartUpTest sets it from its case before opening the
    // scene.
    inline static bool CatalogueAvailable = true;

    // Declared first and so destroyed last: the folder is still there while the player and the
    // other members go.
    TestSupport::TempFolder folder;
    Engine::LogCapture log;
    Engine::Player player;
    Engine::Ref<Quelmar::LogicController> controller;
    std::unique_ptr<Engine::AudioMixer> mixer;
    Engine::AudioClip tune{"Tune", 1, 1000, std::vector<float>(4000)};
    Engine::AudioSource* music = nullptr;
    // Pointers to snapshots that the mixer created; they are usable as long as it lives.
    std::map<std::string, Engine::AudioMixerSnapshot*> snapshots;
    GameApp::Setting local{"GameLocalSetting",
                           {{"UseEncryption", GameApp::Setting::ParameterTypeEnum::Bool, "false"},
                            {"StoreName", GameApp::Setting::ParameterTypeEnum::String, "Shop"}}};
};

} // namespace AppFlowTests
