/*
 * Stores content bundles on disk and finds them again without an index: each lookup asks the file
 * system at that moment. A name has to pass IsPlainFileName before it is joined to a folder, since
 * it becomes a path component as it stands. AddFolder fills the folder list and, on its first
 * success, the writing folder; until then Store refuses and Problem gives the reason kept from the
 * last failed attempt.
 */
#include "engine/bundle/BundleCache.h"

#include "engine/context/ContextSlots.h"
#include "engine/log/Debug.h"
#include "engine/storage/FileReplace.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace Engine {

namespace {

constexpr std::size_t MAX_NAME_BYTES = 200;

bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.size() > MAX_NAME_BYTES) {
        return false;
    }
    return std::none_of(name.begin(), name.end(), [](char c) {
        // Where char is signed, the bytes of a UTF-8 letter such as "é" are negative and would
        // count as control characters below 0x20; as unsigned values they pass.
        auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F || c == '/' || c == '\\' || c == ':';
    });
}

std::filesystem::path VersionFile(const std::filesystem::path& folder, std::string_view name,
                                  const Hash128& hash) {
    return folder / std::string(name) / (hash.ToString() + ".bundle");
}

// The system's text for an error number ("No space left on device").
std::string Reason(int number) {
    return std::generic_category().message(number);
}

// Why `folder` is not a usable folder: the error met looking at it, or what lies there instead.
std::string NotAFolderReason(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::file_status status = std::filesystem::status(folder, error);
    // A missing folder is told apart before `error` is looked at, so it gives the same ENOENT text
    // whether or not the library also set an error code.
    if (status.type() == std::filesystem::file_type::not_found) {
        return Reason(ENOENT);
    }
    if (error) {
        return error.message();
    }
    return Reason(ENOTDIR);
}

} // namespace

std::optional<std::string> BundleNameFromUrl(std::string_view url) {
    std::size_t end = url.find_first_of("?#");
    if (end != std::string_view::npos) {
        url = url.substr(0, end);
    }
    std::size_t slash = url.find_last_of('/');
    std::string_view segment = slash == std::string_view::npos ? url : url.substr(slash + 1);
    if (!IsPlainFileName(segment)) {
        return std::nullopt;
    }
    std::size_t dot = segment.find_last_of('.');
    std::string_view name =
        dot == std::string_view::npos || dot == 0 ? segment : segment.substr(0, dot);
    // Cutting the extension can turn a harmless segment into a forbidden one: "..." passes the
    // first check but leaves "..", so the result is checked again.
    if (!IsPlainFileName(name)) {
        return std::nullopt;
    }
    return std::string(name);
}

BundleCache& BundleCache::Current() {
    return RequireCurrent(ContextSlots::installed.bundles, "BundleCache");
}

void BundleCache::SetCurrent(BundleCache* cache) {
    ContextSlots::installed.bundles = cache;
}

BundleCache::BundleCache(std::filesystem::path folder) {
    AddFolder(folder);
}

BundleCache BundleCache::InTemporaryFolder() {
    BundleCache cache;
    std::error_code error;
    std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (error) {
        cache._folderProblem = "no temporary folder to keep bundles in: " + error.message();
        Debug::LogError("[BundleCache]: " + cache._folderProblem);
        return cache;
    }
    cache.AddFolder(temporary / "BundleCache");
    return cache;
}

bool BundleCache::AddFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder)) {
        _folderProblem = "cannot make the bundle cache folder " + folder.string() + ": " +
                         (error ? error.message() : NotAFolderReason(folder));
        Debug::LogError("[BundleCache]: " + _folderProblem);
        return false;
    }
    // Paths are compared as spelled, so "a/b" and "a/./b" count as two folders. The same holds for
    // SetWriteFolder, which needs the spelling that was added.
    if (std::find(_folders.begin(), _folders.end(), folder) == _folders.end()) {
        _folders.push_back(folder);
    }
    if (_writeFolder.empty()) {
        _writeFolder = folder;
    }
    return true;
}

bool BundleCache::SetWriteFolder(const std::filesystem::path& folder) {
    if (std::find(_folders.begin(), _folders.end(), folder) == _folders.end()) {
        return false;
    }
    _writeFolder = folder;
    return true;
}

// Looks at the disk on each call, so a writing folder deleted after it was added makes the cache
// not ready again.
bool BundleCache::IsReady() const {
    std::error_code error;
    return !_writeFolder.empty() && std::filesystem::is_directory(_writeFolder, error);
}

std::string BundleCache::Problem() const {
    if (IsReady()) {
        return {};
    }
    // With a writing folder set, the reason is worked out afresh, because `_folderProblem` may be
    // about another folder whose adding failed.
    if (!_writeFolder.empty()) {
        return "the bundle cache folder " + _writeFolder.string() +
               " is unusable: " + NotAFolderReason(_writeFolder);
    }
    return _folderProblem.empty() ? "the bundle cache has no folder" : _folderProblem;
}

std::optional<std::filesystem::path> BundleCache::FindVersion(std::string_view name,
                                                              const Hash128& hash) const {
    if (!IsPlainFileName(name)) {
        return std::nullopt;
    }
    // Folders are searched in the order they were added, so the first one wins when a version lies
    // in several.
    for (const auto& folder : _folders) {
        std::filesystem::path file = VersionFile(folder, name, hash);
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error)) {
            return file;
        }
    }
    return std::nullopt;
}

bool BundleCache::IsVersionCached(std::string_view name, const Hash128& hash) const {
    return FindVersion(name, hash).has_value();
}

bool BundleCache::Store(std::string_view name, const Hash128& hash,
                        std::span<const std::uint8_t> bytes) {
    if (!IsPlainFileName(name)) {
        Debug::LogError("[BundleCache]: refused to store a bundle named '" + std::string(name) +
                        "'");
        return false;
    }
    if (!IsReady()) {
        Debug::LogError("[BundleCache]: " + Problem());
        return false;
    }
    std::filesystem::path file = VersionFile(_writeFolder, name, hash);
    std::error_code error;
    // Each bundle name has a folder of its own under the writing folder, which does not exist
    // before the first version of that name is stored.
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
        Debug::LogError("[BundleCache]: cannot make the folder " + file.parent_path().string() +
                        ": " + error.message());
        return false;
    }
    // What a write cut short by a crash left beside this version goes before it is written again.
    RemoveInterruptedReplaces(file);
    // Only file system errors become a log line and false here; an exception of another type goes
    // on to the caller.
    try {
        ReplaceFile(file,
                    std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const std::filesystem::filesystem_error& failure) {
        Debug::LogError("[BundleCache]: cannot write " + file.string() + ": " +
                        failure.code().message());
        return false;
    }
    return true;
}

bool BundleCache::ClearAllCachedVersions(std::string_view name) {
    if (!IsPlainFileName(name)) {
        return false;
    }
    bool removed = false;
    for (const auto& folder : _folders) {
        std::error_code error;
        // The removal stands left of `||` so that it runs for each folder; the other way round, a
        // first success would skip the rest.
        removed = std::filesystem::remove_all(folder / std::string(name), error) > 0 || removed;
    }
    return removed;
}

// Empties the folders but does not remove the folders themselves, so the lists stay valid and the
// writing folder need not be made again.
void BundleCache::ClearCache() {
    for (const auto& folder : _folders) {
        std::error_code error;
        for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
            std::filesystem::remove_all(item.path(), error);
        }
    }
}

std::int64_t GetFreeDiskSpaceMegabytes(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::space_info space = std::filesystem::space(path, error);
    if (error) {
        return -1;
    }
    // Shifting by 20 divides by 2^20 and rounds down: 1,572,864 free bytes give 1.
    return static_cast<std::int64_t>(space.available >> 20);
}

} // namespace Engine
