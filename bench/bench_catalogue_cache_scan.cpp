// The catalogue controller's cache scan: a fresh catalogue load of 500 positions shipped with the
// game (file:// addresses, every bundle already cached), so the scan asks for 1,000 manifests
// one after another. The reference makes the same 1,000 manifest requests with
// `Network::SimpleStringRequest`, one after another, on the same fixed-step player.
#include "app/AppTypes.h"
#include "app/Core/ExternalResourceManager/ExternalResourceManager.h"
#include "app/Core/GameApp.h"
#include "app/Core/Network/Network.h"
#include "app/Core/Records/CommonInternalStorage.h"
#include "app/Core/Records/GameCommonSettingStorage.h"
#include "app/Core/Settings/Setting.h"
#include "app/Core/Storage/GameDataStorage.h"
#include "app/CoreComponents/Platform/PlatformControllerComponent.h"
#include "engine/bundle/BundleCache.h"
#include "engine/bundle/BundleManifest.h"
#include "engine/core/SceneObject.h"
#include "engine/json/JsonApply.h"
#include "engine/json/JsonObjectResolver.h"
#include "engine/log/Debug.h"
#include "engine/player/Player.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/storage/Application.h"
#include "engine/storage/PersistentData.h"
#include "engine/storage/Preferences.h"
#include "game/GameTypes.h"
#include "runtime/Events/GlobalEvent.h"
#include "runtime/Logic/Controller/LogicController.h"
#include "runtime/Logic/Storage/LogicStorage.h"
#include "runtime/Utility/AssemblyHelper.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

namespace {

// Each position ships two bundles, its own and one language bundle, which gives the 1,000
// addresses in `urls`.
constexpr int kPositions = 500;

using Messages = PlatformBase::Platform::Messages;

// The stream is a temporary that closes at the end of the statement, so the file is complete on
// disk before the next step reads it.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A file that cannot be opened reads as an empty string, with no error raised.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Resolves the object table's ids, as a scene file's references would.
class TableResolver : public Engine::JsonObjectResolver {
public:
    std::map<std::string, Engine::Object*> objects;
    // On failure the result is null and `error` says why; on success `error` is left untouched.
    // Ids are matched as exact strings.
    Engine::Object* Resolve(const nlohmann::ordered_json& reference, std::string& error) override {
        if (!reference.is_string()) {
            error = "not an id";
            return nullptr;
        }
        auto found = objects.find(reference.get<std::string>());
        if (found == objects.end()) {
            error = "no such object";
            return nullptr;
        }
        return found->second;
    }
};

// One process-like world: a player with a bus, the types, a data folder, a shipped folder with
// the catalogue and 1,000 bundles (all cached once), and the controller's graph.
class World {
public:
    // The order matters: the types are registered before anything is created by name, the cache
    // and the shipped folder are set before bundles are requested, and Ship fills `urls` before
    // the loop below walks them. The process id in the folder name keeps two runs at the same time
    // apart.
    World()
        : root(std::filesystem::temp_directory_path() /
               ("quel-bench-catalogue-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(root);
        Engine::Debug::SetConsoleOutput(false);
        Engine::PersistentData::SetPath(root / "data");
        Engine::Preferences::ResetShared();
        Engine::TypeRegistry& registry = Engine::TypeRegistry::Global();
        // The registry is global, so it is emptied before registration, and the assembly helper is
        // reset only once the new types are in place.
        registry.Clear();
        Game::RegisterAppStackTypes(registry);
        Game::RegisterGameTypes(registry);
        Quelmar::AssemblyHelper::Reset(registry);
        Engine::BundleCache::SetCurrent(&defaultCache);
        Engine::Application::SetShippedContentFolder(root / "shipped");
        // Zero is the id that Ship gives to the one supported language of each position, so the
        // selected language has a bundle for all of them.
        GameApp::GameApp::Instance().CommonSetting().LanguageId = 0;
        Ship();
        Run(ExternalResourceManager::Instance().Initialization());
        // Loading each bundle once puts it in the cache before any timing. A failed load stops the
        // run here, since a missing bundle would change what the scan measures. The loaded bundle
        // itself is not needed and is unloaded at once.
        for (const std::string& url : urls) {
            ExternalResourceManager::BundleResult result =
                Run(ExternalResourceManager::Instance().GetContentBundle(url, nullptr));
            if (result.first == nullptr) {
                throw std::runtime_error("bundle did not load: " + url);
            }
            result.first->Unload(true);
        }
        OpenGraph();
        // The handler captures `this`, so the world must stay at one address; it does, as a
        // function-local static. LoadCatalogue watches the counter to learn that a load has ended.
        bus.Subscribe<Messages::UpdateComplete>(
            Engine::Delegate<void(const Messages::UpdateComplete&)>(
                [this](const Messages::UpdateComplete&) { ++completes; }));
    }
    // The shared game state is cleared in the body, while the members are still alive, so it keeps
    // no pointer to a platform from this world.
    ~World() {
        GameApp::GameApp::Instance().CommonInternal().SetCurrentPlatform(nullptr);
        PlatformControllerComponent::ResetProcessStateForTests();
        std::filesystem::remove_all(root);
    }

    // The waiting loops of both benchmarks advance through this function, so they pay for the same
    // player step and the same HTTP wait.
    void Frame() {
        player.Step();
        player.Http().WaitForActivity(5);
    }
    template <class T>
    T Run(Engine::Task<T> task) {
        // There is no limit on frames: the task must be able to finish through player steps and
        // HTTP activity alone. The result is read only after completion.
        while (!task.IsCompleted()) {
            Frame();
        }
        return task.Result();
    }
    void Run(Engine::Task<> task) {
        while (!task.IsCompleted()) {
            Frame();
        }
    }

    // A fresh catalogue load, as the first `Update` of a process makes it.
    void LoadCatalogue() {
        // Without these two resets the second iteration would find the platform and the process
        // state of the first, and would no longer measure a fresh load.
        GameApp::GameApp::Instance().CommonInternal().SetCurrentPlatform(nullptr);
        PlatformControllerComponent::ResetProcessStateForTests();
        // The count is taken before the message is sent. If completion came during the call
        // itself, a count taken afterwards would already include it and the loop would wait
        // forever.
        const int before = completes;
        Messages::Update::Call(std::make_shared<Messages::Update>());
        while (completes == before) {
            Frame();
        }
    }

    // The scan's manifest requests, one after another.
    Engine::Task<> RequestManifests() {
        // Each request is awaited before the next starts, so only one is in flight at a time. The
        // suffix matches the name under which Pack stores the manifest.
        for (const std::string& url : urls) {
            Engine::Task<std::optional<std::string>> text =
                network.SimpleStringRequest(url + ".manifest", nullptr);
            std::optional<std::string> manifest = co_await text;
            benchmark::DoNotOptimize(manifest);
        }
    }

    std::filesystem::path root;
    // Member order is construction order: the player comes before the scene object, and the object
    // before the bus component added to it. Destruction runs the other way, so the player outlives
    // the members declared after it.
    Engine::Player player;
    Engine::SceneObject& host = Engine::SceneObject::Create("bus");
    Quelmar::GlobalEvent& bus = host.AddComponent<Quelmar::GlobalEvent>();
    Engine::BundleCache defaultCache{std::filesystem::temp_directory_path() /
                                     ("quel-bench-catalogue-cache-" + std::to_string(::getpid()))};
    GameApp::Network network;
    std::vector<std::string> urls;
    int completes = 0;
    std::unique_ptr<GameApp::Setting> setting;

private:
    // Writes a source folder, packs it and copies the bundle and its manifest to `at`. For
    // android/p0/p0_en the work folders are src/p0_en and out/p0_en. Only the last part of the
    // path names them, so it must be unique across the bundles: p0 to p499, the same with _en, and
    // platform.
    void Pack(const std::filesystem::path& at, const std::string& assets,
              const std::map<std::string, std::string>& files) {
        const std::filesystem::path source = root / "src" / at.filename();
        WriteFile(source / "assets.json", assets);
        for (const auto& [name, text] : files) {
            WriteFile(source / name, text);
        }
        Engine::PackedBundle packed = Engine::PackBundle(source, root / "out" / at.filename());
        WriteFile(at, ReadFile(packed.bundleFile));
        WriteFile(at.string() + ".manifest", ReadFile(packed.manifestFile));
    }

    void Ship() {
        const std::filesystem::path android = root / "shipped" / "android";
        nlohmann::ordered_json positions = nlohmann::ordered_json::array();
        const std::string textAsset =
            R"({"assets": [{"name": "Hello", "type": "Text", "file": "hello.txt"}]})";
        for (int i = 0; i < kPositions; ++i) {
            const std::string name = "p" + std::to_string(i);
            for (const std::string& file : {name, name + "_en"}) {
                const std::filesystem::path at = android / name / file;
                Pack(at, textAsset, {{"hello.txt", file}});
                // The path begins with a slash on this platform, so the address has three slashes
                // after the colon. The list order, own bundle and then language bundle, is also
                // the order of the reference requests.
                urls.push_back("file://" + at.generic_string());
            }
            // For i = 0 this gives id 1, bundle p0 and language bundle p0_en; ids start at 1 while
            // names start at 0. The additional brace level around the language makes it an array
            // holding one object.
            positions.push_back(
                {{"_id", i + 1},
                 {"_status", 1},
                 {"_bundleUrl", {{"_contentBundleName", name}}},
                 {"_isInternal", true},
                 {"_supportedLanguages",
                  {{{"_id", 0}, {"_bundleUrl", {{"_contentBundleName", name + "_en"}}}}}}});
        }
        nlohmann::ordered_json catalogue = {
            {"type", "OrvelPlatform"},
            {"library", "Game"},
            {"fields", {{"_version", 1}, {"_platformPositions", positions}}}};
        // The catalogue is a bundle too, with a single record asset. Its path ends in
        // platform/platform, the same ending as the PlatformBundleUrl template in OpenGraph.
        Pack(android / "platform" / "platform",
             R"({"assets": [{"name": "Catalogue", "type": "Record", "file": "Catalogue.json"}]})",
             {{"Catalogue.json", catalogue.dump()}});
    }

    void OpenGraph() {
        using ParameterType = GameApp::Setting::ParameterTypeEnum;
        setting = std::make_unique<GameApp::Setting>(
            "ExternalResourcesSetting",
            std::vector<GameApp::Setting::ParameterData>{
                {"BaseServerUrl", ParameterType::String, "http://127.0.0.1:9"},
                {"PlatformBundleUrl", ParameterType::String, "{0}/{1}/platform/platform"},
                {"PlatformPositionsBundleUrl", ParameterType::String, "{0}/{1}/{2}"},
                {"PlatformExtensionsBundleUrl", ParameterType::String, "{0}/{1}/{2}"}});
        setting->Enable();
        Quelmar::LogicController& controller =
            Engine::SceneObject::Create("Logic").AddComponent<Quelmar::LogicController>();
        TableResolver resolver;
        // "Ext" joins three places: this table, the link entry applied to the controller, and the
        // settings component in the graph. The three spellings must agree for the graph to reach
        // the setting.
        resolver.objects["Ext"] = setting.get();
        const Engine::TypeInfo& type =
            *Engine::TypeRegistry::Global().Find<Quelmar::LogicController>();
        nlohmann::ordered_json links =
            nlohmann::ordered_json::array({{{"_id", "Ext"}, {"_obj", "Ext"}}});
        // An empty result means that the JSON applied without errors. The resolver is a local,
        // used only during this call.
        if (!Engine::JsonApply({{"_objectLinks", links}}, type.FromObject(&controller), type,
                               resolver)
                 .empty()) {
            throw std::runtime_error("the object table did not apply");
        }
        const std::string settings =
            graph.Components
                .AddComponent("Game", "GameApp.VariableSettingSet", {},
                              R"({"_value": {"Settings": [{"_id": "Ext"}]}})")
                .Id();
        const std::string platform = graph.Components
                                         .AddComponent("Game", "PlatformControllerComponent", {},
                                                       R"({"_platformIsInternal": true})")
                                         .Id();
        // The link is made from the ids of the two components, so both must be added first.
        graph.Links.AddLink(platform, settings, "Settings");
        // The graph is passed by address and is therefore a member, not a local. The frame that
        // follows lets the player step once before the first Update is sent.
        controller.RunLogicExternal(&graph);
        Frame();
    }

    Quelmar::Core::LogicStorage graph;
};

// Packing and caching over a thousand bundles happens once, on the first call, which both
// benchmarks make before their timed loop.
World& TheWorld() {
    static World world;
    return world;
}

// An iteration runs from the reset to UpdateComplete, so it includes loading the catalogue itself
// as well as the scan.
void BM_CatalogueCacheScanOurs(benchmark::State& state) {
    World& world = TheWorld();
    for (auto _ : state) {
        world.LoadCatalogue();
    }
}

void BM_CatalogueCacheScanReference(benchmark::State& state) {
    World& world = TheWorld();
    for (auto _ : state) {
        world.Run(world.RequestManifests());
    }
}

} // namespace

// Much of the work is waiting for requests, which uses little processor time, so iterations are
// chosen and reported by wall-clock time.
BENCHMARK(BM_CatalogueCacheScanOurs)
    ->Name("catalogue_cache_scan/ours")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_CatalogueCacheScanReference)
    ->Name("catalogue_cache_scan/reference")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
