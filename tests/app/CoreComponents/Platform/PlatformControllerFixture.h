/*
 * Gives tests of the platform controller component its content, its scene and a record of its
 * answers. A test describes positions and packs with small structs, turns them into a catalogue
 * record, packs that into a bundle, and places bundles on the server or in the shipped folder. It
 * then opens the scene and raises messages; the controller's replies come back over the message
 * bus and land in the fixture's lists, which the helpers wait on. Content and settings have to be
 * in place before the scene is opened or the update is raised.
 */
#pragma once

// The hub (app/Core/GameApp.h) comes through the manager's fixture, after Network.h: included
// before it, the hub class hides the namespace that Network.h names.
#include "app/Core/Messages/AnalyticsMessages.h"
#include "app/Core/Messages/GUIMessages.h"
#include "app/Core/Messages/LocalizationMessages.h"
#include "app/Core/Network/NetworkType.h"
#include "app/Core/Records/CommonInternalStorage.h"
#include "app/Core/Records/GameCommonSettingStorage.h"
#include "app/Core/Records/GameSaveStorage.h"
#include "app/Core/Records/UserPermissionStorage.h"
#include "app/Core/Settings/Setting.h"
#include "app/CoreComponents/Platform/PlatformControllerComponent.h"
#include "app/CoreComponents/Platform/PlatformPositionDescription.h"
#include "app/CoreComponents/Platform/PlatformPositionsPack.h"
#include "components/LocalizationPack/Engine/LocalizationController.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/storage/Application.h"
#include "runtime/Logic/Controller/LogicController.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/Utility/AssemblyHelper.h"
#include "runtime/Utility/LibraryNames.h"
#include "tests/app/Core/ExternalResourceManager/ExternalResourceManagerFixture.h"
#include "tests/components/ObjectTable.h"
#include "tests/runtime/Logic/Controller/GraphFixture.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The catalogue controller on a graph of its own over a setting set, with a loopback content
// server, a shipped folder for internal bundles, and stand-ins for the alert and the dialog that
// note what they show and answer at once.
namespace PlatformControllerTests {

using Messages = PlatformBase::Platform::Messages;
namespace GM = GameApp::Messages;

// A catalogue variant for the tests: the base records, no extension data.
struct TestPosition : PlatformBase::PlatformPositionDescription {
    const PlatformBase::IExtensionData* Extension() const override { return nullptr; }
    static constexpr Engine::StoredName<TestPosition> STORED_NAME{"Test.Position"};
    static void Describe(Engine::TypeBuilder<TestPosition>& t) {
        t.Base<PlatformBase::PlatformPositionDescription>();
    }
};

// Lets the catalogue hold packs by value, as the test position does for positions.
struct TestPack : PlatformBase::PlatformPositionsPack {
    const PlatformBase::IExtensionData* Extension() const override { return nullptr; }
    static constexpr Engine::StoredName<TestPack> STORED_NAME{"Test.Pack"};
    static void Describe(Engine::TypeBuilder<TestPack>& t) {
        t.Base<PlatformBase::PlatformPositionsPack>();
    }
};

// A catalogue that owns its records and hands the base pointers to them. Its stored name and field
// names are the ones CatalogueJson writes, so both sides have to change together.
struct TestCatalogue : PlatformBase::Platform {
    std::vector<TestPosition> _platformPositions;
    std::vector<TestPack> _positionsPacks;
    static constexpr Engine::StoredName<TestCatalogue> STORED_NAME{"Test.Catalogue"};
    static void Describe(Engine::TypeBuilder<TestCatalogue>& t) {
        t.Base<PlatformBase::Platform>();
        t.Field("_platformPositions", &TestCatalogue::_platformPositions).Serialize();
        t.Field("_positionsPacks", &TestCatalogue::_positionsPacks).Serialize();
    }

protected:
    // The pointers lead into the vector, so they hold only until positions are added or removed.
    std::vector<const PlatformBase::PlatformPositionDescription*> PositionRecords() const override {
        std::vector<const PlatformBase::PlatformPositionDescription*> records;
        for (const TestPosition& position : _platformPositions) {
            records.push_back(&position);
        }
        return records;
    }
    // Gives out changeable packs, unlike the positions. The loop has to bind by reference; a copy
    // would leave the base with pointers to dead objects.
    std::vector<PlatformBase::PlatformPositionsPack*> PackRecords() override {
        std::vector<PlatformBase::PlatformPositionsPack*> records;
        for (TestPack& pack : _positionsPacks) {
            records.push_back(&pack);
        }
        return records;
    }
};

// Notes the controller's output.
struct Probe : Quelmar::LogicComponent {
    Quelmar::INPUT_POINT<> Done;
    // Static because the graph creates the probe and tests have no instance to ask. The fixture's
    // constructor sets it back to zero.
    inline static int fired = 0;
    void Constructor() override {
        Done.Handler = [] { ++fired; };
    }
    static constexpr Engine::StoredName<Probe> STORED_NAME{"Test.Probe"};
    static void Describe(Engine::TypeBuilder<Probe>& t) {
        t.Base<Quelmar::LogicComponent>();
        t.Field("Done", &Probe::Done);
    }
};

/// A language of a position in a catalogue text.
struct Language {
    int id;
    // Written as the content bundle name inside the "_bundleUrl" entry, not as a complete address.
    std::string bundle;
    bool internal = false;
};

/// A position of a catalogue text: status Free 1 / Soon 4; availability Free 0 / Reward 1 /
/// Undefined 5.
struct Position {
    // The defaults describe a free position held on the server: {7, "p7", {}} becomes id 7,
    // version 1, status 1 and availability 0, with no languages. Positional initialisers follow
    // the order here, which is not the order of the JSON keys.
    int id;
    std::string bundle;
    std::vector<Language> languages;
    bool internal = false;
    int status = 1;
    int availability = 0;
    int version = 1;
};

struct PackSpec {
    int id;
    // Ids of positions, written out unchanged; nothing here checks that the catalogue contains
    // them.
    std::vector<int> positions;
    int availability = 0; // Everywhere 0, Nowhere 3
};

class PlatformControllerTest : public ExternalResourcesTests::ManagerTest {
protected:
    // Has to equal the tag of "_mobileAskDownloading" in ControllerJson, which spells it out
    // again. OpenScene registers the question text under it.
    static constexpr const char* ASK_TAG = "AskMobile";

    PlatformControllerTest() {
        Engine::TypeRegistry& registry = Engine::TypeRegistry::Global();
        // The base fixture has already been constructed; the registry is emptied and filled again
        // with the app's types and the test types.
        registry.Clear();
        Game::RegisterAppStackTypes(registry);
        registry.Register<TestPosition>("Test");
        registry.Register<TestPack>("Test");
        registry.Register<TestCatalogue>("Test");
        registry.Register<Probe>("Test");
        Quelmar::AssemblyHelper::Reset(registry);
        Engine::Application::SetShippedContentFolder(temp.Path() / "shipped");
        // Static state of the component would otherwise carry over from one test to the next, so
        // it is reset here and again in the destructor.
        PlatformControllerComponent::ResetProcessStateForTests();
        Probe::fired = 0;
        // Network type and language are process-wide, so they get a fixed start value for each
        // test. A test about mobile data changes the type itself.
        GameApp::NetworkType = GameApp::NetworkTypeEnum::WiFi;
        Hub().CommonSetting().LanguageId = 0;
        // Subscribed before a scene exists, so messages sent from the controller's start hook are
        // recorded too.
        SubscribeStandIns();
        Initialize();
    }
    ~PlatformControllerTest() override {
        // The scene goes first, while the setting, the hub values and the shipped folder it was
        // opened with are still in place.
        CloseScene();
        // The hub outlives the test, so it must not keep the platform of a closed scene.
        Hub().CommonInternal().SetCurrentPlatform(nullptr);
        PlatformControllerComponent::ResetProcessStateForTests();
        GameApp::NetworkType = GameApp::NetworkTypeEnum::Undefined;
        Engine::Application::SetShippedContentFolder({});
        Quelmar::AssemblyHelper::Reset(Engine::TypeRegistry::Global());
    }

    static GameApp::GameApp& Hub() { return GameApp::GameApp::Instance(); }

    // --- Content ---

    static nlohmann::ordered_json CatalogueJson(const std::vector<Position>& positions,
                                                const std::vector<PackSpec>& packs = {}) {
        // Created as an array explicitly, because a default JSON value is null and an empty
        // catalogue has to carry [] here.
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const Position& p : positions) {
            nlohmann::ordered_json languages = nlohmann::ordered_json::array();
            for (const Language& l : p.languages) {
                // A braced list of pairs that start with a string becomes a JSON object, so this
                // appends one object per language.
                languages.push_back({{"_id", l.id},
                                     {"_bundleUrl", {{"_contentBundleName", l.bundle}}},
                                     {"_isInternal", l.internal}});
            }
            list.push_back({{"_id", p.id},
                            {"_version", p.version},
                            {"_status", p.status},
                            {"_availability", p.availability},
                            {"_supportedLanguages", languages},
                            {"_bundleUrl", {{"_contentBundleName", p.bundle}}},
                            {"_isInternal", p.internal}});
        }
        nlohmann::ordered_json packList = nlohmann::ordered_json::array();
        for (const PackSpec& pack : packs) {
            packList.push_back({{"_id", pack.id},
                                {"_availability", pack.availability},
                                {"_positions", pack.positions}});
        }
        // Wraps the lists in the record form: type and library name the class registered in the
        // constructor, and fields hold its values.
        return {{"type", "Test.Catalogue"},
                {"library", "Test"},
                {"fields",
                 {{"_version", 1}, {"_platformPositions", list}, {"_positionsPacks", packList}}}};
    }

    // A bundle of the given assets.json entries and files.
    Packed PackFolder(const std::string& name, const nlohmann::ordered_json& assets,
                      const std::map<std::string, std::string>& files) {
        // The counter gives each call its own folders, for example "src-1" and "out-1", so bundles
        // with the same name do not overwrite each other.
        const std::filesystem::path source = temp.Path() / ("src-" + std::to_string(++packCount));
        ExternalResourcesTests::WriteFile(source / "assets.json",
                                          nlohmann::ordered_json{{"assets", assets}}.dump());
        // The file names have to match the "file" entries of `assets`.
        for (const auto& [file, text] : files) {
            ExternalResourcesTests::WriteFile(source / file, text);
        }
        const std::filesystem::path out =
            temp.Path() / ("out-" + std::to_string(packCount)) / (name + ".bundle");
        Engine::PackedBundle packed = Engine::PackBundle(source, out);
        // Reads bundle and manifest back into memory, so the result can be served, shipped or both
        // without touching the output folder again.
        return Packed{ExternalResourcesTests::ReadFile(packed.bundleFile),
                      ExternalResourcesTests::ReadFile(packed.manifestFile), packed.manifest.hash};
    }

    /// Serves the catalogue bundle (a "Record" asset of `catalogue`) at its server address.
    void ServeCatalogue(const nlohmann::ordered_json& catalogue) {
        Packed packed = PackFolder(
            "platform",
            nlohmann::ordered_json::array(
                {{{"name", "Catalogue"}, {"type", "Record"}, {"file", "Catalogue.json"}}}),
            {{"Catalogue.json", catalogue.dump()}});
        // The PlatformBundleUrl template in OpenScene ends in this same path; change one and the
        // controller no longer finds the catalogue.
        ServeAt("platform/platform", packed);
    }

    /// Serves `packed` at "<base>/android/<path>" with its manifest.
    void ServeAt(const std::string& path, const Packed& packed) {
        served.Set("android/" + path, packed.bytes);
        served.Set("android/" + path + ".manifest", packed.manifest);
    }
    /// Puts `packed` into the shipped folder at "android/<path>" with its manifest.
    void ShipAt(const std::string& path, const Packed& packed) {
        const std::filesystem::path file = temp.Path() / "shipped" / "android" / path;
        ExternalResourcesTests::WriteFile(file, packed.bytes);
        // Appends to the full file name, so "p1" gets "p1.manifest" beside it.
        ExternalResourcesTests::WriteFile(file.string() + ".manifest", packed.manifest);
    }
    /// A small bundle for a position or language path (one text asset).
    Packed Content(const std::string& path) {
        // Names the bundle after the last path segment: "positions/p1" gives "p1". Without a
        // slash, npos + 1 wraps to 0 and the whole path is used. The text inside is the full path,
        // which tells bundles apart.
        return PackFolder(path.substr(path.rfind('/') + 1),
                          nlohmann::ordered_json::array(
                              {{{"name", "Hello"}, {"type", "Text"}, {"file", "hello.txt"}}}),
                          {{"hello.txt", path}});
    }

    std::string ServerUrl(const std::string& path) const {
        // Contains the "/files" prefix that the paths given to ServeAt leave out.
        return server.Url("/files/android/" + path);
    }
    std::string ShippedUrl(const std::string& path) const {
        return "file://" + (temp.Path() / "shipped" / "android" / path).generic_string();
    }

    /// Loads `url` once, so the cache holds it, and lets the bundle go.
    void Cache(const std::string& url) {
        ExternalResourceManager::BundleResult result =
            Run(Manager().GetContentBundle(url, nullptr));
        // The content has to be served beforehand; otherwise the test fails here and names the
        // address.
        ASSERT_NE(result.first, nullptr) << url;
        result.first->Unload(true);
    }

    // --- Scene ---

    std::string ControllerJson() const {
        // Each message gets a tag of its own, so the recorded alerts and progress tags show which
        // one the controller chose.
        return R"({"_platformIsInternal": false,
                   "_platformUpdateInfo": {"Tag": "PlatformUpdate"},
                   "_startPackDownloadInfo": {"Tag": "StartPack"},
                   "_mobileAskDownloading": {"Tag": "AskMobile"},
                   "_errorDownloading": {"Tag": "ErrorDownloading"},
                   "_errorUpdatePlatform": {"Tag": "ErrorUpdatePlatform"},
                   "_noInternet": {"Tag": "NoInternet"}})";
    }

    /// The controller's graph on a controller of its own; its start hook has run.
    void OpenScene(std::optional<std::string> startingData = std::nullopt) {
        using ParameterType = GameApp::Setting::ParameterTypeEnum;
        // Reads `positionsTemplate` at this point, so a test that wants another address form has
        // to set it before opening the scene.
        std::vector<GameApp::Setting::ParameterData> parameters{
            {"BaseServerUrl", ParameterType::String, server.Url("/files")},
            {"PlatformBundleUrl", ParameterType::String, "{0}/{1}/platform/platform"},
            {"PlatformPositionsBundleUrl", ParameterType::String, positionsTemplate},
            {"PlatformExtensionsBundleUrl", ParameterType::String, "{0}/{1}/{2}"}};
        // Without a value the parameter is missing from the setting altogether, which is not the
        // same as passing an empty text.
        if (startingData.has_value()) {
            parameters.emplace_back("StartingDataLoading", ParameterType::String, *startingData);
        }
        // Kept in a member because the object table below receives only a raw pointer; the setting
        // has to live as long as the scene. Close an open scene before opening another, since this
        // replaces the setting.
        setting = std::make_unique<GameApp::Setting>("ExternalResourcesSetting", parameters);
        setting->Enable();

        Engine::SceneObject& logic = Engine::SceneObject::Create("Logic");
        scene = &logic;
        Quelmar::LogicController& controller = logic.AddComponent<Quelmar::LogicController>();
        // The settings component below refers to the setting as "Ext", and this table resolves
        // that id.
        Quelmar::Components::Testing::SetObjectTable(controller, {{"Ext", setting.get()}});
        localization = &logic.AddComponent<Quelmar::LocalizationController>();
        localization->AddTags(
            {Quelmar::LocalizationTagParameter(ASK_TAG, Quelmar::LocalizationResourceType::Text)});
        // The {0} leaves room for the size, so a recorded question shows the amount the controller
        // worked out.
        localization->AddResources({Quelmar::LocalizationResource(ASK_TAG, "Download {0} MB?")});
        Quelmar::Testing::GraphMaker graph;
        const std::string settings =
            graph.Storage.Components
                .AddComponent(Quelmar::GAME_LIBRARY_STR, "GameApp.VariableSettingSet", {},
                              R"({"_value": {"Settings": [{"_id": "Ext"}]}})")
                .Id();
        const std::string platform =
            graph.Storage.Components
                .AddComponent(Quelmar::GAME_LIBRARY_STR, "PlatformControllerComponent", {},
                              ControllerJson())
                .Id();
        const std::string probe = graph.Add("Probe", "Probe");
        // Joins by component id, so the settings component and the controller component have to be
        // stored first.
        graph.VariableLink(platform, "Settings", settings);
        graph.Link(platform, "UpdateComplete", probe, "Done");
        controller.RunLogicExternal(&graph.Storage);
        player.Step();
    }
    void CloseScene() {
        // Does nothing when no scene is open, so a test may close the scene early and leave the
        // second call to the destructor.
        if (scene != nullptr) {
            Engine::Object::DestroyImmediate(scene);
            scene = nullptr;
            // The localization controller sat on the destroyed object, so its pointer goes with
            // it.
            localization = nullptr;
        }
    }

    /// Raises `Update` and steps until the controller answers `UpdateComplete`.
    void UpdateCatalogue() {
        // Counted before the message is sent, so an answer given inside the call is noticed and
        // earlier answers do not end the wait.
        const std::size_t before = completes.size();
        Messages::Update::Call(std::make_shared<Messages::Update>());
        StepUntil([&] { return completes.size() > before; });
    }

    /// Whether some log line contains `part`.
    bool Logged(std::string_view part) const {
        for (const std::string& line : log.Texts()) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    bool IsCached(int id) const {
        // Stays empty until the callback runs. No frame is stepped, so an open scene has to answer
        // within the call; a missing answer fails the test and counts as not cached.
        std::optional<bool> answer;
        Messages::PositionIsChached::Call(std::make_shared<Messages::PositionIsChached>(
            id, Messages::CallbackOf<bool>([&answer](bool cached) { answer = cached; })));
        EXPECT_TRUE(answer.has_value());
        return answer.value_or(false);
    }
    bool AnyCached() const {
        std::optional<bool> answer;
        // The same question without a position id.
        Messages::PositionIsChached::Call(std::make_shared<Messages::PositionIsChached>(
            Messages::CallbackOf<bool>([&answer](bool cached) { answer = cached; })));
        EXPECT_TRUE(answer.has_value());
        return answer.value_or(false);
    }

    /// What a pack download handed to `Complete`.
    struct PackOutcome {
        // Tells a download that has completed apart from one still running, since `bundles` may be
        // null in both cases.
        bool done = false;
        bool started = false;
        Messages::WrapperList bundles;
    };
    std::shared_ptr<PackOutcome> DownloadPack(std::vector<std::pair<std::string, bool>> names) {
        // Shared with the callbacks, which may run long after this function has returned. The
        // caller steps frames until `done` is set and then unloads the bundles.
        auto outcome = std::make_shared<PackOutcome>();
        Messages::DownloadBundlePack::Call(std::make_shared<Messages::DownloadBundlePack>(
            std::make_shared<std::vector<std::pair<std::string, bool>>>(std::move(names)),
            Messages::Callback([outcome] { outcome->started = true; }),
            Messages::CallbackOf<float>(),
            Messages::CallbackOf<Messages::WrapperList>([outcome](Messages::WrapperList list) {
                outcome->done = true;
                outcome->bundles = std::move(list);
            })));
        return outcome;
    }
    static void UnloadAll(const PackOutcome& outcome) {
        // Accepts an outcome without a list, so it can also be called after a download that
        // delivered nothing.
        if (outcome.bundles != nullptr) {
            for (const Messages::Wrapper& bundle : *outcome.bundles) {
                bundle->Unload(true);
            }
        }
    }

    // --- Stand-ins ---

    void SubscribeStandIns() {
        // UpdateCatalogue waits for this list to grow; the stored value is the message's own flag.
        On<Messages::UpdateComplete>(
            [this](const Messages::UpdateComplete& m) { completes.push_back(m.WasUpdatedEarly); });
        On<Messages::UpdateProgress>(
            [this](const Messages::UpdateProgress& m) { progressTags.push_back(m.InfoTag); });
        On<GM::GUI::ShowAlert>([this](const GM::GUI::ShowAlert& m) {
            alerts.push_back(m.Tag);
            // Answers within the message call, so a controller waiting for the alert to close
            // continues without a frame in between.
            if (m.Closed) {
                m.Closed();
            }
        });
        On<GM::GUI::ShowDialog>([this](const GM::GUI::ShowDialog& m) {
            questions.push_back(m.Question);
            // Checked for each question asked, so a dialog without the "don't ask" choice fails
            // whichever test raised it.
            EXPECT_TRUE(m.DontAskEnable);
            if (m.Result) {
                // Reads both answers when the question arrives, so a test can change them between
                // two questions.
                m.Result(answerYes, answerDontAsk);
            }
        });
        On<GM::Analytics::PlatformDataLoaded>([this](const GM::Analytics::PlatformDataLoaded& m) {
            platformLoaded.push_back(m.Success);
        });
        On<GM::Analytics::InitalContentLoaded>([this](const GM::Analytics::InitalContentLoaded& m) {
            contentLoaded.push_back(m.Success);
        });
        On<GM::Localization::SetLocalization>(
            [this](const GM::Localization::SetLocalization&) { ++localizations; });
    }
    // Wraps the handler in the delegate type the bus takes. The message type has to be named at
    // the call, while the handler type is deduced.
    template <class M, class F>
    void On(F handler) {
        bus.Subscribe<M>(Engine::Delegate<void(const M&)>(std::move(handler)));
    }

    std::unique_ptr<GameApp::Setting> setting;
    std::string positionsTemplate = "{0}/{1}/{2}";
    // Not owned here: the pointer is set while a scene is open and null otherwise.
    Engine::SceneObject* scene = nullptr;
    Quelmar::LocalizationController* localization = nullptr;
    int packCount = 0;

    std::vector<bool> completes;
    std::vector<std::string> progressTags;
    std::vector<std::string> alerts;
    std::vector<std::string> questions;
    std::vector<bool> platformLoaded;
    std::vector<bool> contentLoaded;
    int localizations = 0;
    // By default the dialog is answered with yes and without "don't ask again".
    bool answerYes = true;
    bool answerDontAsk = false;
};

} // namespace PlatformControllerTests
