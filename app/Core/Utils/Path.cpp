#include "app/Core/Utils/Path.h"

#include "engine/storage/PersistentData.h"

namespace Quelmar::Utils {

// The engine caches the data folder already; asking it each time keeps these paths right when a
// test or the command line moves the folder.
std::filesystem::path Path::Root() {
    return Engine::PersistentData::Path();
}

std::filesystem::path Path::Data() {
    return Root() / "GameDataStorage";
}

std::filesystem::path Path::Cache() {
    return Root() / "Cache";
}

void Path::CheckExistPath(const std::filesystem::path& path) {
    std::filesystem::create_directories(path);
}

} // namespace Quelmar::Utils
