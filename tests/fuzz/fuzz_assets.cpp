// Reads the input as the asset manifest of a content root that holds a few real files, then asks
// for every asset it lists and for one it does not. Nothing may escape: a bad manifest or entry
// is an error line, an asset that does not load is null.
#include "engine/assets/AssetDatabase.h"
#include "engine/log/Debug.h"
#include "tests/support/TempFolder.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// One content root for the whole run, with a file for each asset type (and one that decodes as
// nothing): the manifest is rewritten for each input.
struct Root {
    TestSupport::TempFolder folder;

    Root() {
        Engine::Debug::SetConsoleOutput(false);
        const std::filesystem::path source = QUEL_SOURCE_DIR;
        std::filesystem::create_directories(folder.Path() / "media");
        std::filesystem::copy_file(source / "content/audio/Horn.wav",
                                   folder.Path() / "media/Horn.wav");
        std::filesystem::copy_file(source / "tests/fixtures/media/corpus/rgba.png",
                                   folder.Path() / "media/rgba.png");
        Write("hello.txt", "hello");
        Write("data/blob.bytes", std::string("\x00\x01\x02\xff", 4));
        Write("media/broken.png", "\x89PNG");
        std::filesystem::create_directories(folder.Path() / "empty");
    }

    void Write(const std::filesystem::path& name, const std::string& bytes) const {
        std::filesystem::path file = folder.Path() / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Root root;
    root.Write("assets.json", std::string(reinterpret_cast<const char*>(data), size));

    Engine::AssetDatabase assets;
    assets.Open(root.folder.Path());
    for (const std::string& name : assets.Names()) {
        assets.Find(name);
    }
    assets.Find("not listed");
    return 0;
}
