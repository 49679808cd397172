// Reads the input as a "Template" asset and uses it as the game does: a scene file places it
// twice through {"template": "Fuzz"} (once as it is, once with its name, pose and active flag
// replaced, a child of an object of the scene's own), then `Instantiate` copies the template's
// root and one placed copy, whose behaviours are awake, into the active scene. Every type of the
// game can be named, and a real template, texture and sound beside it referred to. Nothing may
// escape: a bad template is null with an error line and places nothing; everything it woke must
// unload again.
#include "engine/EngineTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Debug.h"
#include "engine/player/Player.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/TemplateAsset.h"
#include "engine/storage/PersistentData.h"
#include "tests/support/TempFolder.h"
#include "tools/vehicle-game/AllTypes.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr const char* MANIFEST = R"({"assets": [
    {"name": "Fuzz", "type": "Template", "file": "Fuzz.template.json"},
    {"name": "Wheel", "type": "Template", "file": "Wheel.template.json"},
    {"name": "Atlas", "type": "Texture", "file": "rgba.png"},
    {"name": "Horn", "type": "Audio", "file": "Horn.wav"}]})";

constexpr const char* SCENE = R"({"objects": [
    {"template": "Fuzz", "name": "Placed"},
    {"name": "Holder", "children": [
        {"template": "Fuzz", "name": "Moved", "active": false, "tag": "Wheel",
         "position": {"x": 1, "y": 2, "z": 3}, "scale": {"x": 2, "y": 2, "z": 2}}]}]})";

// The content folder, table and player for the whole run: only the template file is rewritten
// for each input, and each input gets a database of its own so the template is read again.
struct Host {
    TestSupport::TempFolder folder;
    std::unique_ptr<Engine::AssetLoaders> loaders;
    std::unique_ptr<Engine::Player> player;

    Host() {
        Engine::Debug::SetConsoleOutput(false);
        Engine::PersistentData::SetPath(folder.Path() / "data");
        Engine::TypeRegistry& registry = Engine::TypeRegistry::Global();
        Demo::RegisterAllTypes(registry);
        loaders = std::make_unique<Engine::AssetLoaders>(registry);
        Engine::RegisterEngineAssetKinds(*loaders);
        player = std::make_unique<Engine::Player>();

        const std::filesystem::path source = QUEL_SOURCE_DIR;
        std::filesystem::copy_file(source / "content/audio/Horn.wav", folder.Path() / "Horn.wav");
        std::filesystem::copy_file(source / "tests/fixtures/media/corpus/rgba.png",
                                   folder.Path() / "rgba.png");
        std::filesystem::copy_file(source / "tests/fixtures/scenes/templates/Wheel.template.json",
                                   folder.Path() / "Wheel.template.json");
        std::ofstream(folder.Path() / "assets.json", std::ios::binary) << MANIFEST;
        std::ofstream(folder.Path() / "Fuzz.template.json", std::ios::binary) << "{}";
        std::ofstream(folder.Path() / "Garage.scene.json", std::ios::binary) << SCENE;
        Engine::AssetDatabase check(*loaders);
        if (!check.Open(folder.Path()) || check.Names().size() != 4) {
            std::abort();
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Host host;
    std::ofstream(host.folder.Path() / "Fuzz.template.json", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    const Engine::TypeRegistry& registry = host.loaders->Types();
    Engine::AssetDatabase assets(*host.loaders);
    assets.Open(host.folder.Path());
    Engine::SceneFileLoader files(registry, assets, host.folder.Path());
    Engine::SceneManager& scenes = host.player->GetWorld().Scenes();
    scenes.SetLoader(
        [&files](std::string_view name, Engine::Scene& scene) { return files.Load(name, scene); });

    if (scenes.LoadSceneNow("Garage")) {
        Engine::Scene& garage = scenes.GetActiveScene();
        if (auto* fuzz = assets.Find<Engine::TemplateAsset>("Fuzz")) {
            Engine::Instantiate(fuzz->Root(), garage, registry);
        }
        if (Engine::SceneObject* placed = garage.FindByPath("Placed")) {
            Engine::Instantiate(*placed, registry);
        }
    }
    // The scenes go before the database that holds the template.
    scenes.UnloadAll();
    scenes.SetLoader(nullptr);
    return 0;
}
