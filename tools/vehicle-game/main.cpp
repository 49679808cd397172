// The game's program: loads a scene from the content folder and runs it headless.
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/device/DeviceSettings.h"
#include "engine/log/Debug.h"
#include "engine/player/Player.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneReferences.h"
#include "engine/storage/PersistentData.h"
#include "engine/text/NumberParse.h"
#include "engine/time/Clock.h"
#include "tools/vehicle-game/AllTypes.h"
#include "tools/vehicle-game/Autoplay.h"
#include "tools/vehicle-game/MessageWatch.h"
#include "tools/vehicle-game/UiTrace.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

struct Options {
    std::filesystem::path content;
    std::string scene = "Demo";
    double seconds = 5.0;
    bool realTime = false;
    std::optional<std::filesystem::path> data;
    std::optional<std::filesystem::path> autoplay;
    std::vector<std::string> traceMessages;
    bool traceUi = false;
};

const char* kUsage = "usage: vehicle-game [--content DIR] [--scene NAME] [--seconds S] "
                     "[--real-time] [--data DIR] [--autoplay FILE] "
                     "[--trace-messages TYPE,TYPE...] [--trace-ui]\n";

std::vector<std::string> SplitList(std::string_view list) {
    std::vector<std::string> items;
    while (!list.empty()) {
        std::size_t comma = list.find(',');
        std::string_view item = list.substr(0, comma);
        if (!item.empty()) {
            items.emplace_back(item);
        }
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    return items;
}

// The content built beside the program (build/bin/../content), where `make` lays it out.
std::filesystem::path DefaultContent() {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path("content") : self.parent_path().parent_path() / "content";
}

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    options.content = DefaultContent();
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--content" && hasValue) {
            options.content = argv[++i];
        } else if (arg == "--scene" && hasValue) {
            options.scene = argv[++i];
        } else if (arg == "--seconds" && hasValue) {
            if (!Engine::TryParseDouble(argv[++i], options.seconds) || options.seconds < 0) {
                std::fprintf(stderr, "vehicle-game: --seconds takes a number of seconds\n");
                return std::nullopt;
            }
        } else if (arg == "--data" && hasValue) {
            options.data = argv[++i];
        } else if (arg == "--real-time") {
            options.realTime = true;
        } else if (arg == "--autoplay" && hasValue) {
            options.autoplay = argv[++i];
        } else if (arg == "--trace-messages" && hasValue) {
            options.traceMessages = SplitList(argv[++i]);
            if (options.traceMessages.empty()) {
                std::fprintf(stderr, "vehicle-game: --trace-messages takes message class names\n");
                return std::nullopt;
            }
        } else if (arg == "--trace-ui") {
            options.traceUi = true;
        } else {
            std::fprintf(stderr, "%s", kUsage);
            return std::nullopt;
        }
    }
    return options;
}

} // namespace

int main(int argc, char** argv) {
    std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (options->data) {
        Engine::PersistentData::SetPath(*options->data);
    }

    Engine::TypeRegistry& registry = Engine::TypeRegistry::Global();
    Demo::RegisterAllTypes(registry);

    // One table for the content folder and every bundle the game opens.
    Engine::AssetLoaders& loaders = Engine::AssetLoaders::Global();
    Demo::RegisterAllAssetKinds(loaders);
    Engine::AssetDatabase assets(loaders);
    if (!assets.Open(options->content)) {
        std::fprintf(stderr, "vehicle-game: no content at %s\n", options->content.c_str());
        return 1;
    }
    Engine::SceneFileLoader scenes(registry, assets, options->content / "scenes");

    // Both read what they follow before anything runs, so a bad name or file ends the run at once.
    Demo::MessageWatch watch(registry);
    for (const std::string& name : options->traceMessages) {
        if (watch.Follow(name).empty()) {
            std::fprintf(
                stderr,
                "vehicle-game: --trace-messages: no bus message class \"%s\" can be followed\n",
                name.c_str());
            return 2;
        }
    }
    if (!options->traceMessages.empty()) {
        watch.AddListener([](const std::string& type, const nlohmann::ordered_json& fields) {
            Engine::Debug::Log("[Trace]: message " + type + " " + fields.dump());
        });
    }
    std::optional<std::vector<Demo::AutoplayStep>> steps;
    if (options->autoplay) {
        std::string error;
        steps = Demo::ReadAutoplay(*options->autoplay, watch, error);
        if (!steps) {
            std::fprintf(stderr, "vehicle-game: %s\n", error.c_str());
            return 2;
        }
    }

    Engine::PlayerOptions playerOptions;
    playerOptions.realTime = options->realTime;
    Engine::Player player(playerOptions);
    player.GetWorld().Scenes().SetLoader([&scenes](std::string_view name, Engine::Scene& scene) {
        return scenes.Load(name, scene);
    });
    player.GetWorld().Scenes().SetSteppedLoader(
        [&scenes](std::string_view name, Engine::Scene& scene) {
            return scenes.Begin(name, scene);
        });
    // A release request frees the assets that neither a holder nor a field of a scene keeps.
    player.GetWorld().Scenes().SetUnusedAssetRelease([&player, &registry, &assets] {
        Engine::SceneReferences used(player.GetWorld().Scenes(), registry);
        return assets.UnloadUnused(
            [&used](const Engine::Object& asset) { return used.Uses(asset); });
    });
    // What the content declares of itself; each file that does not read has logged why and
    // leaves the engine's own defaults.
    player.GetWorld().Scenes().ReadBuildList(options->content / "scenes");
    if (player.Context().Names().Read(options->content)) {
        player.Context().ApplyContentNames();
    }
    if (std::optional<Engine::DeviceSettings> device =
            Engine::ReadDeviceSettings(options->content / "services")) {
        player.Context().ApplyDeviceSettings(*device);
    }

    std::unique_ptr<Demo::Autoplay> autoplay;
    if (steps) {
        autoplay = std::make_unique<Demo::Autoplay>(player, std::move(*steps), watch);
    }
    player.SetInputSource([&watch, &autoplay] {
        watch.Attach();
        if (autoplay) {
            autoplay->Drive();
        }
    });
    std::optional<Demo::UiTrace> uiTrace;
    if (options->traceUi) {
        uiTrace.emplace();
    }

    Engine::Debug::Log("[Player]: loading scene " + options->scene);
    if (!player.GetWorld().Scenes().LoadSceneNow(options->scene)) {
        return 1;
    }
    // With an autoplay file the run lasts as long as its steps; otherwise `--seconds`.
    const Engine::Clock& clock = player.GetClock();
    const double end = clock.UnscaledTime() + options->seconds - 1e-9;
    while (!player.QuitRequested() &&
           (autoplay ? autoplay->Running() : clock.UnscaledTime() < end)) {
        player.Step();
        if (uiTrace) {
            uiTrace->Look(player.GetWorld().Scenes());
        }
    }
    int exitCode = 0;
    if (autoplay && !autoplay->Failure().empty()) {
        std::fprintf(stderr, "vehicle-game: %s: %s\n", options->autoplay->c_str(),
                     autoplay->Failure().c_str());
        exitCode = 2;
    } else if (autoplay && autoplay->Running()) {
        std::fprintf(stderr, "vehicle-game: %s: the game quit during step %zu\n",
                     options->autoplay->c_str(), autoplay->StepNumber());
        exitCode = 2;
    }
    player.Quit();
    Engine::Debug::Log("[Player]: ran " + std::to_string(player.GetClock().FrameCount()) +
                       " frames, " + std::to_string(static_cast<long>(player.GetClock().Time())) +
                       " s of game time");
    player.GetWorld().Scenes().UnloadAll();
    return exitCode;
}
