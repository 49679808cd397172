// Loading a scene file of 2,000 objects with ten components each, against only parsing the same
// text: what building the objects and applying the components' fields costs over the parse.
#include "engine/EngineTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Component.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/math/Vector3.h"
#include "engine/player/Player.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

namespace {

constexpr int kObjects = 2000;
constexpr int kComponentsPerObject = 10;

// A component with the kinds of fields authored components carry.
class BenchPiece : public Engine::Component {
public:
    float Speed = 1.0f;
    int Count = 0;
    bool Enabled = true;
    std::string Label;
    Engine::Vector3 Offset;

    static void Describe(Engine::TypeBuilder<BenchPiece>& t) {
        t.Field("Speed", &BenchPiece::Speed);
        t.Field("Count", &BenchPiece::Count);
        t.Field("Enabled", &BenchPiece::Enabled);
        t.Field("Label", &BenchPiece::Label);
        t.Field("Offset", &BenchPiece::Offset);
    }
};

std::string SceneText() {
    std::ostringstream out;
    out << "{\"objects\": [\n";
    for (int i = 0; i < kObjects; ++i) {
        out << (i == 0 ? "" : ",\n") << "{\"name\": \"Object" << i
            << "\", \"position\": {\"x\": " << i % 100
            << ", \"y\": 0, \"z\": 1}, \"components\": [";
        for (int c = 0; c < kComponentsPerObject; ++c) {
            out << (c == 0 ? "" : ", ")
                << "{\"type\": \"Bench.Piece\", \"library\": \"Bench\", \"fields\": {\"Speed\": "
                << c * 0.5 << ", \"Count\": " << c
                << ", \"Enabled\": " << (c % 2 ? "true" : "false") << ", \"Label\": \"piece " << c
                << "\", \"Offset\": {\"x\": 1, \"y\": " << c << ", \"z\": 0}}}";
        }
        out << "]}";
    }
    out << "\n]}\n";
    return out.str();
}

struct Fixture {
    Fixture()
        : folder(std::filesystem::temp_directory_path() /
                 ("bench-scene-load-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(folder);
        text = SceneText();
        std::ofstream(folder / "Pieces.scene.json", std::ios::binary) << text;
        Engine::RegisterEngineTypes(registry);
        registry.Register<BenchPiece>("Bench", "Bench.Piece");
        player.GetWorld().Scenes().SetLoader([this](std::string_view name, Engine::Scene& scene) {
            return loader.Load(name, scene);
        });
    }
    ~Fixture() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::filesystem::path folder;
    std::string text;
    Engine::TypeRegistry registry;
    Engine::AssetDatabase assets;
    Engine::SceneFileLoader loader{registry, assets, folder};
    Engine::Player player;
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

// The whole load as the game does it: read, parse, build, apply fields; then unloaded again, as
// the next scene load would.
void SceneLoad(benchmark::State& state) {
    Engine::SceneManager& scenes = Shared().player.GetWorld().Scenes();
    for (auto _ : state) {
        if (!scenes.LoadSceneNow("Pieces")) {
            state.SkipWithError("the scene did not load");
            return;
        }
        benchmark::DoNotOptimize(scenes.GetActiveScene().RootCount());
        scenes.UnloadAll();
    }
}

// Only the JSON library's parse of the same text, already in memory.
void ParseOnly(benchmark::State& state) {
    const std::string& text = Shared().text;
    for (auto _ : state) {
        nlohmann::ordered_json json = nlohmann::ordered_json::parse(text);
        benchmark::DoNotOptimize(json.size());
    }
}

} // namespace

BENCHMARK(SceneLoad)->Name("scene_load/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(ParseOnly)->Name("scene_load/reference")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
