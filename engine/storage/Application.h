#pragma once

#include <filesystem>

namespace Engine {

/// The folders the installed game reads from, as opposed to the data folder it writes to
/// (`PersistentData`). Main thread only.
class Application {
public:
    /// The read-only folder shipped with the game, absolute: the one set by
    /// `SetShippedContentFolder`, else "content/shipped" under the working folder. Content that
    /// comes with the game rather than from a server (bundles, texts) lies here and is addressed
    /// by file:// URLs.
    static std::filesystem::path ShippedContentFolder();

    /// Uses `folder` (made absolute against the working folder) from now on: the program sets
    /// "<content>/shipped" once it knows its content folder, tests set their own; an empty path
    /// returns to the default.
    static void SetShippedContentFolder(const std::filesystem::path& folder);
};

} // namespace Engine
