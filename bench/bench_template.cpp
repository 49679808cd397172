// Instantiate of a template of 500 objects against reading the same template from its file:
// copying an object tree that is already built should cost well under building it from JSON.
#include "engine/EngineTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/core/SceneObject.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/player/Player.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/TemplateAsset.h"
#include "engine/storage/ContentFile.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>

namespace {

// Counts the root as well, so the file holds 499 objects below it.
constexpr int kObjects = 500;

// A component as templates carry them: a few plain fields and references into its own tree.
class Piece : public Engine::Behaviour {
public:
    int Count = 0;
    Engine::Vector3 Offset;
    Engine::Ref<Engine::SceneObject> Target;
    std::vector<Engine::Ref<Engine::Object>> Links;

    static void Describe(Engine::TypeBuilder<Piece>& t) {
        t.Field("Count", &Piece::Count);
        t.Field("Offset", &Piece::Offset);
        t.Field("Target", &Piece::Target);
        t.Field("Links", &Piece::Links);
    }
};

// A root with 499 objects in groups of ten, each with a pose, a tag and a piece whose references
// name its group.
void WriteTemplate(const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary);
    // Writes only the components member, with no comma before or after it, so each caller places
    // its own separators. Target and the first link name the given path and the second link names
    // the root, which gives every object three references to resolve inside the tree.
    auto piece = [&](const std::string& target) {
        out << R"("components": [{"library": "Bench", "type": "Bench.Piece", "fields": {)"
            << R"("Count": 3, "Offset": {"x": 1, "y": 2, "z": 3}, "Target": {"scene": ")" << target
            << R"("}, "Links": [{"scene": ")" << target << R"("}, {"scene": "Root"}]}}])";
    };
    out << R"({"objects": [{"name": "Root", )";
    piece("Root");
    out << R"(, "children": [)";
    // The root is already counted. Each full group adds ten objects, itself and nine pieces, so 49
    // groups bring the count to 491. The last one, Group49, then gets only eight pieces, because
    // the inner loop also stops at 500.
    int made = 1;
    for (int group = 0; made < kObjects; ++group) {
        const std::string name = "Group" + std::to_string(group);
        out << (group == 0 ? "" : ",") << R"({"name": ")" << name
            << R"(", "tag": "Piece", "position": {"x": )" << group << R"(, "y": 0, "z": 0}, )";
        // References are paths from the root, such as Root/Group7, so the pieces of a group point
        // at their parent and the group points at itself.
        piece("Root/" + name);
        out << R"(, "children": [)";
        ++made;
        for (int i = 0; i < 9 && made < kObjects; ++i, ++made) {
            out << (i == 0 ? "" : ",") << R"({"name": "Piece)" << i
                << R"(", "position": {"x": 0, "y": )" << i << R"(, "z": 0}, )";
            piece("Root/" + name);
            out << "}";
        }
        out << "]}";
    }
    out << "]}]}\n";
}

// Members are initialised in declaration order and destroyed in reverse. The registry must stay
// above the loaders and the loaders above the database, since each is built from the one before.
struct Fixture {
    Fixture()
        : folder(std::filesystem::temp_directory_path() /
                 ("bench-template-" + std::to_string(::getpid()))) {
        // The template and the asset list are written, and the types and the loader registered,
        // before the folder is opened. The process id in the folder name keeps simultaneous runs
        // apart.
        std::filesystem::create_directories(folder);
        WriteTemplate(folder / "Big.template.json");
        std::ofstream(folder / "assets.json")
            << R"({"assets": [{"name": "Big", "type": "Template", "file": "Big.template.json"}]})";
        Engine::RegisterEngineTypes(registry);
        registry.Register<Piece>("Bench", "Bench.Piece");
        Engine::RegisterTemplateLoader(loaders);
        assets.Open(folder);
    }
    ~Fixture() {
        // The error code overload reports a failed removal instead of throwing, which in a
        // destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::filesystem::path folder;
    Engine::TypeRegistry registry;
    Engine::Player player;
    Engine::AssetLoaders loaders{registry};
    Engine::AssetDatabase assets{loaders};
};

// Built on the first call and kept until exit, so both benchmarks work on the same file and
// registry and the setup stays outside their timed loops.
Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void InstantiateTemplate(benchmark::State& state) {
    Fixture& fixture = Shared();
    auto* asset = fixture.assets.Find<Engine::TemplateAsset>("Big");
    if (asset == nullptr) {
        state.SkipWithError("the template did not load");
        return;
    }
    for (auto _ : state) {
        Engine::SceneObject& copy = Engine::Instantiate(asset->Root(), fixture.registry);
        benchmark::DoNotOptimize(copy.GetTransform().ChildCount());
        // Destroying the copy is part of the measured time. Without it every iteration would leave
        // another 500 objects behind.
        Engine::Object::DestroyImmediate(&copy);
    }
}

void LoadTemplate(benchmark::State& state) {
    Fixture& fixture = Shared();
    // Asset names met while reading are looked up in the fixture's database. The lambda holds a
    // reference to the fixture, which outlives this call.
    Engine::TemplateReading reading{
        fixture.registry, [&](std::string_view name) { return fixture.assets.Find(name); }, {}};
    const std::filesystem::path file = fixture.folder / "Big.template.json";
    for (auto _ : state) {
        std::string error;
        std::optional<std::string> text =
            Engine::ReadContentFile(fixture.folder, "Big.template.json", 64u << 20, error);
        // A failed read and a failed parse both end as null and stop the benchmark below. The
        // loaded asset is freed at the end of each iteration, so its destruction is timed too, as
        // it is for the copies.
        std::unique_ptr<Engine::Object> loaded =
            text ? Engine::ReadTemplateAsset("Big", *text, file.string(), reading) : nullptr;
        if (loaded == nullptr) {
            state.SkipWithError("the template did not load");
            return;
        }
        benchmark::DoNotOptimize(loaded.get());
    }
}

} // namespace

// The shared prefix pairs the two results, and the common unit lets them be compared directly.
BENCHMARK(InstantiateTemplate)->Name("instantiate_vs_load/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(LoadTemplate)->Name("instantiate_vs_load/reference")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
