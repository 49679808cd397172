// The game's program: loads a scene from the content folder and runs it headless.
#include "app/Core/Settings/SettingAssetLoader.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/log/Debug.h"
#include "engine/player/Player.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneFile.h"
#include "engine/storage/PersistentData.h"
#include "engine/text/NumberParse.h"
#include "tools/vehicle-game/AllTypes.h"
#include "tools/vehicle-game/DemoComponents.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

struct Options {
    std::filesystem::path content;
    std::string scene = "Demo";
    double seconds = 5.0;
    bool realTime = false;
    std::optional<std::filesystem::path> data;
};

const char* kUsage = "usage: vehicle-game [--content DIR] [--scene NAME] [--seconds S] "
                     "[--real-time] [--data DIR]\n";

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
    GameApp::RegisterSettingLoaders(loaders);
    loaders.Register("Localization", Demo::Components::ReadLocalizationAsset);
    Engine::AssetDatabase assets(loaders);
    if (!assets.Open(options->content)) {
        std::fprintf(stderr, "vehicle-game: no content at %s\n", options->content.c_str());
        return 1;
    }
    Engine::SceneFileLoader scenes(registry, assets, options->content / "scenes");

    Engine::PlayerOptions playerOptions;
    playerOptions.realTime = options->realTime;
    Engine::Player player(playerOptions);
    player.GetWorld().Scenes().SetLoader([&scenes](std::string_view name, Engine::Scene& scene) {
        return scenes.Load(name, scene);
    });

    Engine::Debug::Log("[Player]: loading scene " + options->scene);
    if (!player.GetWorld().Scenes().LoadSceneNow(options->scene)) {
        return 1;
    }
    player.RunFor(options->seconds);
    player.Quit();
    Engine::Debug::Log("[Player]: ran " + std::to_string(player.GetClock().FrameCount()) +
                       " frames, " + std::to_string(static_cast<long>(player.GetClock().Time())) +
                       " s of game time");
    player.GetWorld().Scenes().UnloadAll();
    return 0;
}
