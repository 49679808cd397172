// Reads the input as the file of one asset of every kind that reads a file of its own format
// ("Record", "Sprite", "Scene", "Font", "Template", "AnimatorController", "AudioMixer",
// "Material", "Timeline"), each named after its kind, beside a real texture and sound they may
// refer to, then asks for every asset. The kinds may name each other through the one file (a
// record referring to the template, a timeline whose clip is the timeline itself), so a cycle
// between assets is reached too. Nothing may escape: a file a kind does not read is an error line
// and a null asset.
#include "engine/EngineTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/log/Debug.h"
#include "engine/player/Player.h"
#include "engine/reflect/TypeRegistry.h"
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

constexpr const char* KINDS[] = {"Record",     "Sprite",   "Scene",
                                 "Font",       "Template", "AnimatorController",
                                 "AudioMixer", "Material", "Timeline"};

// One content folder, table and player for the whole run: only the shared file is rewritten for
// each input, and each input gets a database of its own so every asset is read again.
struct Host {
    // Members go in reverse: the player (the engine context the readers use) outlives nothing
    // they made, since each input's database goes before the next input.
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
        // The names the readers' own examples use for a texture and a sound.
        std::string manifest = R"({"assets": [
            {"name": "Atlas", "type": "Texture", "file": "rgba.png"},
            {"name": "Bricks", "type": "Texture", "file": "rgba.png"},
            {"name": "Beep", "type": "Audio", "file": "Horn.wav"},
            {"name": "Horn", "type": "Audio", "file": "Horn.wav"})";
        for (const char* kind : KINDS) {
            manifest += std::string(R"(, {"name": ")") + kind + R"(", "type": ")" + kind +
                        R"(", "file": "input"})";
        }
        manifest += "]}";
        std::ofstream(folder.Path() / "assets.json", std::ios::binary) << manifest;
        std::ofstream(folder.Path() / "input", std::ios::binary) << "{}";
        Engine::AssetDatabase check(*loaders);
        if (!check.Open(folder.Path()) || check.Names().size() != 4 + std::size(KINDS)) {
            std::abort(); // a kind the table lacks would leave its reader unfuzzed
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Host host;
    std::ofstream(host.folder.Path() / "input", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    Engine::AssetDatabase assets(*host.loaders);
    assets.Open(host.folder.Path());
    for (const char* kind : KINDS) {
        assets.Find(kind);
    }
    return 0;
}
