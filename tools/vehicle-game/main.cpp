// The game's program: loads a scene from the content folder and runs it headless.
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/assets/PngSave.h"
#include "engine/assets/Texture2D.h"
#include "engine/device/DeviceSettings.h"
#include "engine/log/Debug.h"
#include "engine/player/Player.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/DrawTarget.h"
#include "engine/render/FrameDrawer.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneReferences.h"
#include "engine/storage/Application.h"
#include "engine/storage/PersistentData.h"
#include "engine/text/NumberParse.h"
#include "engine/time/Clock.h"
#include "tools/vehicle-game/AllTypes.h"
#include "tools/vehicle-game/Autoplay.h"
#include "tools/vehicle-game/MessageWatch.h"
#include "tools/vehicle-game/UiTrace.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

// One picture asked for at a moment of game time.
struct ScreenshotAt {
    double time;
    std::filesystem::path file;
};

struct Options {
    std::filesystem::path content;
    // Empty: the first scene of the build list.
    std::string scene;
    double seconds = 5.0;
    bool realTime = false;
    std::optional<std::filesystem::path> data;
    std::optional<std::filesystem::path> autoplay;
    std::vector<std::string> traceMessages;
    bool traceUi = false;
    // The screen the game runs on, whatever the content's device settings say: the canvases'
    // reference size unless asked otherwise.
    int screenWidth = 1280;
    int screenHeight = 720;
    std::optional<double> screenshotEvery;
    std::optional<std::filesystem::path> screenshotFolder;
    std::vector<ScreenshotAt> screenshotsAt;
};

const char* kUsage = "usage: vehicle-game [--content DIR] [--scene NAME] [--seconds S] "
                     "[--real-time] [--data DIR] [--autoplay FILE] "
                     "[--trace-messages TYPE,TYPE...] [--trace-ui] [--size WxH] "
                     "[--screenshot-every S --screenshots DIR] [--screenshot-at T FILE]...\n";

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

// "WIDTHxHEIGHT", each side a whole number of pixels a texture may have.
bool ParseSize(std::string_view text, int& width, int& height) {
    std::size_t x = text.find('x');
    if (x == std::string_view::npos) {
        return false;
    }
    std::int32_t w = 0;
    std::int32_t h = 0;
    if (!Engine::TryParseInt32(text.substr(0, x), w) ||
        !Engine::TryParseInt32(text.substr(x + 1), h)) {
        return false;
    }
    if (w < 1 || h < 1 || w > Engine::Texture2D::MAX_SIZE || h > Engine::Texture2D::MAX_SIZE) {
        return false;
    }
    width = w;
    height = h;
    return true;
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
        } else if (arg == "--size" && hasValue) {
            if (!ParseSize(argv[++i], options.screenWidth, options.screenHeight)) {
                std::fprintf(stderr,
                             "vehicle-game: --size takes WIDTHxHEIGHT, each 1 to %d pixels\n",
                             Engine::Texture2D::MAX_SIZE);
                return std::nullopt;
            }
        } else if (arg == "--screenshot-every" && hasValue) {
            double seconds = 0.0;
            if (!Engine::TryParseDouble(argv[++i], seconds) || !std::isfinite(seconds) ||
                seconds <= 0) {
                std::fprintf(
                    stderr, "vehicle-game: --screenshot-every takes a number of seconds above 0\n");
                return std::nullopt;
            }
            options.screenshotEvery = seconds;
        } else if (arg == "--screenshots" && hasValue) {
            options.screenshotFolder = argv[++i];
        } else if (arg == "--screenshot-at" && i + 2 < argc) {
            double time = 0.0;
            if (!Engine::TryParseDouble(argv[++i], time) || !std::isfinite(time) || time < 0) {
                std::fprintf(stderr, "vehicle-game: --screenshot-at takes seconds of game time "
                                     "(0 or more) and a file\n");
                return std::nullopt;
            }
            options.screenshotsAt.push_back({time, argv[++i]});
        } else {
            std::fprintf(stderr, "%s", kUsage);
            return std::nullopt;
        }
    }
    if (options.screenshotEvery.has_value() != options.screenshotFolder.has_value()) {
        std::fprintf(stderr, "vehicle-game: --screenshot-every and --screenshots go together\n");
        return std::nullopt;
    }
    std::stable_sort(options.screenshotsAt.begin(), options.screenshotsAt.end(),
                     [](const ScreenshotAt& a, const ScreenshotAt& b) { return a.time < b.time; });
    return options;
}

// Takes the pictures the options ask for: the frame is drawn only when one is due, into a
// target of the player's screen size, made on first use and again when that size changed.
class Screenshots {
public:
    explicit Screenshots(const Options& options)
        : _options(options)
        , _nextEvery(options.screenshotEvery.value_or(0.0)) {}

    /// Writes the pictures due at game time `time`, drawn at the screen's `width` by `height`;
    /// false (the reason printed) when one could not be drawn or written.
    bool Take(double time, int width, int height) {
        // Float frame times drift a little around the exact moments.
        const double due = time + 1e-6;
        std::vector<std::filesystem::path> files;
        while (_nextAt < _options.screenshotsAt.size() &&
               _options.screenshotsAt[_nextAt].time <= due) {
            files.push_back(_options.screenshotsAt[_nextAt++].file);
        }
        if (_options.screenshotEvery && _nextEvery <= due) {
            char name[32];
            std::snprintf(name, sizeof name, "frame-%04d.png", ++_everyCount);
            files.push_back(*_options.screenshotFolder / name);
            // A frame longer than the interval writes one picture, not copies of it.
            while (_nextEvery <= due) {
                _nextEvery += *_options.screenshotEvery;
            }
        }
        if (files.empty()) {
            return true;
        }
        std::unique_ptr<Engine::Texture2D> picture;
        try {
            if (!_target || _target->Width() != width || _target->Height() != height) {
                _target = std::make_unique<Engine::DrawTarget>(width, height);
            }
            _drawer.Draw(*_target);
            picture = _target->Capture("Screenshot");
        } catch (const std::exception& error) {
            std::fprintf(stderr, "vehicle-game: cannot draw a screenshot: %s\n", error.what());
            return false;
        }
        for (const std::filesystem::path& file : files) {
            std::error_code ignored; // a folder that cannot be made fails the save, which says why
            if (file.has_parent_path()) {
                std::filesystem::create_directories(file.parent_path(), ignored);
            }
            if (!Engine::SavePng(*picture, file)) {
                return false;
            }
            Engine::Debug::Log("[Screenshot]: " + file.string());
        }
        return true;
    }

    /// The pictures asked for at a moment the run did not reach.
    std::span<const ScreenshotAt> Missed() const {
        return std::span(_options.screenshotsAt).subspan(_nextAt);
    }

private:
    const Options& _options;
    Engine::FrameDrawer _drawer;
    std::unique_ptr<Engine::DrawTarget> _target;
    std::size_t _nextAt = 0;
    double _nextEvery;
    int _everyCount = 0;
};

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
    // Bundles and texts that come with the game rather than from a server.
    Engine::Application::SetShippedContentFolder(options->content / "shipped");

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
    playerOptions.screenWidth = options->screenWidth;
    playerOptions.screenHeight = options->screenHeight;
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
        // The screen is the program's (--size), so the pictures have the size asked for.
        device->screenWidth.reset();
        device->screenHeight.reset();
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

    if (options->scene.empty()) {
        const std::vector<std::string>& built = player.GetWorld().Scenes().BuildList();
        if (built.empty()) {
            std::fprintf(stderr, "vehicle-game: the content has no build list; name a --scene\n");
            return 1;
        }
        options->scene = built.front();
    }
    Engine::Debug::Log("[Player]: loading scene " + options->scene);
    if (!player.GetWorld().Scenes().LoadSceneNow(options->scene)) {
        return 1;
    }
    // With an autoplay file the run lasts as long as its steps; otherwise `--seconds`.
    const Engine::Clock& clock = player.GetClock();
    const double end = clock.UnscaledTime() + options->seconds - 1e-9;
    Screenshots screenshots(*options);
    bool pictured = true;
    while (!player.QuitRequested() &&
           (autoplay ? autoplay->Running() : clock.UnscaledTime() < end)) {
        player.Step();
        if (uiTrace) {
            uiTrace->Look(player.GetWorld().Scenes());
        }
        if (!screenshots.Take(clock.Time(), player.ScreenWidth(), player.ScreenHeight())) {
            pictured = false;
            break;
        }
    }
    for (const ScreenshotAt& missed :
         pictured ? screenshots.Missed() : std::span<const ScreenshotAt>()) {
        std::fprintf(stderr, "vehicle-game: the run ended before %g s, the time of %s\n",
                     missed.time, missed.file.c_str());
    }
    int exitCode = 0;
    if (!pictured) {
        exitCode = 1;
    } else if (autoplay && !autoplay->Failure().empty()) {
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
