/*
 * Maps names to paths under one data folder and reads, writes and deletes whole files there.
 * Operations on a name go through Resolve, which checks it and then asks Path for the folder;
 * LockedPath picks the default and creates the folder when needed. g_mutex guards only that choice
 * of folder, not the file work that follows. Writing and its clean-up are passed on to
 * FileReplace.
 */
#include "engine/storage/PersistentData.h"

#include "engine/log/Debug.h"
#include "engine/storage/FileReplace.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace Engine {

namespace {

constexpr const char* FOLDER_NAME = "vehicle-game";

std::mutex g_mutex;
std::filesystem::path g_path; // empty until set or first used
bool g_created = false;       // whether g_path was made (or found) on disk

// The caller must hold g_mutex, since this reads and changes both globals.
std::filesystem::path LockedPath() {
    if (g_path.empty()) {
        // The default is kept once chosen, so later changes to the environment have no effect
        // until SetPath is given an empty path.
        g_path = PersistentData::DefaultPath();
        g_created = false;
    }
    if (!g_created) {
        std::error_code error;
        std::filesystem::create_directories(g_path, error);
        if (error) {
            Debug::LogError("[PersistentData]: cannot create folder " + g_path.string() + ": " +
                            error.message());
        }
        // Tried once per path: a failure is reported once, not on every file operation.
        g_created = true;
    }
    return g_path;
}

// Reads errno itself, so no other system call may come between the failed one and this.
[[noreturn]] void ThrowErrno(const char* what, const std::filesystem::path& path) {
    throw std::filesystem::filesystem_error(what, path,
                                            std::error_code(errno, std::generic_category()));
}

} // namespace

std::filesystem::path PersistentData::DefaultPath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A relative value counts as unset: with XDG_DATA_HOME=data, HOME is tried next.
    if (dataHome != nullptr && std::filesystem::path(dataHome).is_absolute()) {
        return std::filesystem::path(dataHome) / FOLDER_NAME;
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / FOLDER_NAME;
    }
    std::error_code error;
    std::filesystem::path temp = std::filesystem::temp_directory_path(error);
    if (error) {
        temp = "/tmp";
    }
    return temp / FOLDER_NAME;
}

std::filesystem::path PersistentData::Path() {
    std::lock_guard lock(g_mutex);
    return LockedPath();
}

void PersistentData::SetPath(std::filesystem::path path) {
    std::lock_guard lock(g_mutex);
    g_path = std::move(path);
    // Left true, this would make LockedPath skip creating the new folder.
    g_created = false;
}

std::filesystem::path PersistentData::Resolve(std::string_view name) {
    const std::filesystem::path relative(name);
    // An absolute name would discard the folder when joined: "/data" / "/etc/x" is "/etc/x".
    if (name.empty() || relative.has_root_path()) {
        throw std::invalid_argument("PersistentData: not a name inside the data folder: " +
                                    std::string(name));
    }
    for (const auto& part : relative) {
        // Whole parts are compared, so a name such as "a..b" is allowed.
        if (part == "..") {
            throw std::invalid_argument("PersistentData: name leaves the data folder: " +
                                        std::string(name));
        }
    }
    // Path locks g_mutex, which is not recursive, so Resolve must not be called while it is held.
    return Path() / relative;
}

std::string PersistentData::ReadAllText(std::string_view name) {
    const std::filesystem::path path = Resolve(name);
    // On Linux a folder can be opened for reading and only the read fails, so it is refused here
    // with a clearer message.
    if (std::filesystem::is_directory(path)) {
        throw std::filesystem::filesystem_error("not a file", path,
                                                std::make_error_code(std::errc::is_a_directory));
    }
    // Plain reads, not a stream: a stream reports a failed read as the end of the file or as an
    // exception without the path, and a caller must tell an I/O error from a short file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        ThrowErrno("cannot open file", path);
    }
    std::string text;
    char buffer[64 * 1024];
    for (;;) {
        // Zero is the end of the file; a count below the buffer size is normal, and just that many
        // bytes are appended.
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            // Saved because close may change errno.
            const int failure = errno;
            ::close(fd);
            throw std::filesystem::filesystem_error(
                "cannot read file", path, std::error_code(failure, std::generic_category()));
        }
        if (count == 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    // Done after the loop, when the three bytes are together however the reads were split.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.erase(0, 3);
    }
    return text;
}

void PersistentData::WriteAllText(std::string_view name, std::string_view text) {
    const std::filesystem::path path = Resolve(name);
    // For "Cache/a.text" this makes "Cache", which must exist before ReplaceFile can put its
    // temporary file there.
    std::filesystem::create_directories(path.parent_path());
    ReplaceFile(path, text);
}

std::size_t PersistentData::RemoveInterruptedWrites(std::string_view name) {
    return RemoveInterruptedReplaces(Resolve(name));
}

bool PersistentData::Exists(std::string_view name) {
    std::error_code error;
    // A failed lookup counts as absent instead of throwing, but Resolve still throws for a bad
    // name.
    return std::filesystem::exists(Resolve(name), error);
}

bool PersistentData::Delete(std::string_view name) {
    const std::filesystem::path path = Resolve(name);
    std::error_code error;
    // Looks at a link itself, not its target, so a dangling link is still found and removed, and a
    // link to a folder is removed rather than refused.
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
    if (!std::filesystem::exists(status)) {
        return false;
    }
    // Needed because remove would also delete an empty folder.
    if (std::filesystem::is_directory(status)) {
        throw std::filesystem::filesystem_error("not a file", path,
                                                std::make_error_code(std::errc::is_a_directory));
    }
    std::filesystem::remove(path);
    return true;
}

} // namespace Engine
