// Scene file loading against itself at a quarter of the size: a load that is linear in its root
// objects takes four times as long for four times the objects.
#include "engine/EngineTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/player/Player.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneFile.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>

namespace {

constexpr int kLargeScene = 200000;
constexpr int kSmallScene = 50000;

// Root objects as a content author writes them: a name, a tag and a pose each.
void WriteScene(const std::filesystem::path& file, int roots) {
    std::ofstream out(file, std::ios::binary);
    out << "{\"objects\": [\n";
    for (int i = 0; i < roots; ++i) {
        out << (i == 0 ? "" : ",\n") << "{\"name\": \"Object" << i
            << "\", \"tag\": \"Untagged\", \"position\": {\"x\": " << i % 100
            << ", \"y\": 0, \"z\": 1}}";
    }
    out << "\n]}\n";
}

// Both scene files and one player for both sides. A round loads the scene and unloads it again,
// as the next scene load would.
struct Fixture {
    Fixture()
        : folder(std::filesystem::temp_directory_path() /
                 ("bench-scene-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(folder);
        WriteScene(folder / "Large.scene.json", kLargeScene);
        WriteScene(folder / "Small.scene.json", kSmallScene);
        Engine::RegisterEngineTypes(registry);
        player.GetWorld().Scenes().SetLoader([this](std::string_view name, Engine::Scene& scene) {
            return loader.Load(name, scene);
        });
    }
    ~Fixture() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    void Load(const std::string& name, benchmark::State& state) {
        Engine::SceneManager& scenes = player.GetWorld().Scenes();
        for (auto _ : state) {
            if (!scenes.LoadSceneNow(name)) {
                state.SkipWithError("the scene did not load");
                return;
            }
            benchmark::DoNotOptimize(scenes.GetActiveScene().RootCount());
            scenes.UnloadAll();
        }
    }

    std::filesystem::path folder;
    Engine::TypeRegistry registry;
    Engine::AssetDatabase assets;
    Engine::SceneFileLoader loader{registry, assets, folder};
    Engine::Player player;
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void SceneLoadLarge(benchmark::State& state) {
    Shared().Load("Large", state);
}

void SceneLoadSmall(benchmark::State& state) {
    Shared().Load("Small", state);
}

} // namespace

BENCHMARK(SceneLoadLarge)->Name("scene_load_scaling/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(SceneLoadSmall)->Name("scene_load_scaling/reference")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
