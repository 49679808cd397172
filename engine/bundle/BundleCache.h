#pragma once

#include "engine/bundle/Hash128.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The bundle name of a URL: its last path segment (query and fragment left off) without its
/// extension. Nothing when the segment could step out of a folder or is not a plain file name:
/// empty, ".", "..", containing a separator, a colon or a control character, or longer than 200
/// bytes. Cache file names come from this alone.
std::optional<std::string> BundleNameFromUrl(std::string_view url);

/// The content-bundle cache on disk: folders in which each bundle version lies under its name and
/// 128-bit hash ("<folder>/<name>/<hash>.bundle"), so several versions of one name can be kept.
/// Lookups search every folder; new versions are written to the writing folder (the first added
/// unless chosen otherwise). Main thread only.
class BundleCache {
public:
    /// The cache of the current engine context, the one bundle requests use; throws
    /// `NoCurrentFacility` outside a context.
    static BundleCache& Current();
    /// Puts `cache` in the current context's slot (null empties it); the caller keeps ownership.
    static void SetCurrent(BundleCache* cache);

    BundleCache() = default;
    explicit BundleCache(std::filesystem::path folder);
    /// The cache in "BundleCache" under the system's temporary folder. Without a usable temporary
    /// folder the cache is made all the same, not ready, with an error line; nothing throws.
    static BundleCache InTemporaryFolder();

    /// Adds a folder (created when missing); false, with an error line naming the folder and the
    /// system's reason, when it cannot be made.
    bool AddFolder(const std::filesystem::path& folder);
    /// Makes an added folder the one new versions go to; false when it was not added.
    bool SetWriteFolder(const std::filesystem::path& folder);
    const std::filesystem::path& WriteFolder() const { return _writeFolder; }
    const std::vector<std::filesystem::path>& Folders() const { return _folders; }

    /// Whether the cache can be used: it has a writing folder that exists. Known at once; nothing
    /// needs waiting for.
    bool IsReady() const;
    /// Why the cache cannot be used, naming the folder and the system's reason ("cannot make the
    /// bundle cache folder /x: Not a directory"); "" when it is ready.
    std::string Problem() const;

    /// Whether version (`name`, `hash`) is stored; false for names that are not plain file names.
    bool IsVersionCached(std::string_view name, const Hash128& hash) const;
    /// The file of a stored version, or nothing.
    std::optional<std::filesystem::path> FindVersion(std::string_view name,
                                                     const Hash128& hash) const;
    /// Writes a version into the writing folder, replacing the file atomically; false with an
    /// error line when the name is not a plain file name or the write fails (the line names the
    /// file and the system's reason, "No space left on device" for a full disk).
    bool Store(std::string_view name, const Hash128& hash, std::span<const std::uint8_t> bytes);
    /// Removes every stored version of `name` from every folder; true when something was removed.
    bool ClearAllCachedVersions(std::string_view name);
    /// Removes everything stored in every folder.
    void ClearCache();

private:
    std::vector<std::filesystem::path> _folders;
    std::filesystem::path _writeFolder;
    std::string _folderProblem; // why the last folder could not be made
};

/// Free space of the disk that holds `path`, in megabytes (2^20 bytes); -1 when it cannot be
/// measured.
std::int64_t GetFreeDiskSpaceMegabytes(const std::filesystem::path& path);

} // namespace Engine
