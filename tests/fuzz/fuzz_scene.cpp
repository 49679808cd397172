// Reads the input as a scene file and loads it into a player, as the game does: every type of
// the game and its demo can be named, and the built demo content's assets referred to. Nothing
// may escape the load (a bad file loads nothing, a bad component or field is an error line),
// and the behaviours it wakes must unload again.
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Debug.h"
#include "engine/player/Player.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneFile.h"
#include "engine/storage/PersistentData.h"
#include "tests/support/TempFolder.h"
#include "tools/vehicle-game/AllTypes.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The game's set-up once for the run, with the scene folder in a temporary folder: the scene
// file is rewritten for each input.
struct Host {
    // Members go in reverse: the player (and what its scenes hold) before the assets.
    TestSupport::TempFolder folder;
    Engine::AssetDatabase assets;
    std::unique_ptr<Engine::SceneFileLoader> scenes;
    std::unique_ptr<Engine::Player> player;

    Host() {
        Engine::Debug::SetConsoleOutput(false);
        Engine::PersistentData::SetPath(folder.Path() / "data");
        Engine::TypeRegistry& registry = Engine::TypeRegistry::Global();
        Demo::RegisterAllTypes(registry);

        Demo::RegisterAllAssetKinds(Engine::AssetLoaders::Global());
        if (!assets.Open(QUEL_CONTENT_BUILD_DIR)) {
            std::abort(); // the content target builds it
        }
        scenes = std::make_unique<Engine::SceneFileLoader>(registry, assets, folder.Path());
        player = std::make_unique<Engine::Player>();
        player->GetWorld().Scenes().SetLoader([this](std::string_view name, Engine::Scene& scene) {
            return scenes->Load(name, scene);
        });
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Host host;
    std::ofstream(host.folder.Path() / "Fuzz.scene.json", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    Engine::SceneManager& scenes = host.player->GetWorld().Scenes();
    scenes.LoadSceneNow("Fuzz");
    scenes.UnloadAll();
    return 0;
}
