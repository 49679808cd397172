#pragma once

#include <filesystem>

namespace Quelmar::Utils {

/// The folders the game keeps its files in.
class Path {
public:
    /// The persistent data folder of the game.
    static std::filesystem::path Root();
    /// `Root` joined with "GameDataStorage": the record database's folder.
    static std::filesystem::path Data();
    /// `Root` joined with "Cache".
    static std::filesystem::path Cache();

    /// Creates the folder `path` (and its parents) when it does not exist. Throws
    /// std::filesystem::filesystem_error when it cannot be made.
    static void CheckExistPath(const std::filesystem::path& path);
};

} // namespace Quelmar::Utils
