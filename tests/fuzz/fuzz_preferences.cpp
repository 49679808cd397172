// Reads the input as the preferences file. Nothing may escape the load; whatever loads (nothing,
// for a file it moves aside) must save to a file that loads and saves again to the same text.
#include "engine/log/Debug.h"
#include "engine/storage/PersistentData.h"
#include "engine/storage/Preferences.h"
#include "tests/support/TempFolder.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view FILE_NAME = Engine::Preferences::FILE_NAME;

// One data folder for the whole run: the file is rewritten for each input.
struct DataFolder {
    TestSupport::TempFolder folder;

    DataFolder() {
        Engine::Debug::SetConsoleOutput(false);
        Engine::PersistentData::SetPath(folder.Path());
    }
};

std::string SavedText() {
    Engine::Preferences preferences{std::string(FILE_NAME)};
    preferences.Save();
    return Engine::PersistentData::ReadAllText(FILE_NAME);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static DataFolder dataFolder;
    // Each input starts from an empty folder: corrupt copies piling up would make every later
    // move aside look further for a free name.
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder.folder.Path())) {
        std::filesystem::remove_all(entry.path());
    }
    // Written plainly: the atomic replacement's flush to disk would dominate the run.
    std::ofstream(dataFolder.folder.Path() / FILE_NAME, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    Engine::Preferences preferences{std::string(FILE_NAME)};
    preferences.HasKey("");
    preferences.GetString("UserId");
    preferences.GetInt("Launches");
    preferences.GetFloat("Volume");

    const std::string first = SavedText();
    if (SavedText() != first) {
        std::abort();
    }
    return 0;
}
