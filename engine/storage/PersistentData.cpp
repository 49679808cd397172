#include "engine/storage/PersistentData.h"

#include "engine/log/Debug.h"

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

std::filesystem::path LockedPath() {
    if (g_path.empty()) {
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

[[noreturn]] void ThrowErrno(const char* what, const std::filesystem::path& path) {
    throw std::filesystem::filesystem_error(what, path,
                                            std::error_code(errno, std::generic_category()));
}

bool WriteAll(int fd, std::string_view text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Flushes the folder's entries, so that a rename into it is on disk once this returns. A file
// system that cannot flush folders (EINVAL) has nothing to flush.
void SyncFolder(const std::filesystem::path& folder, const std::filesystem::path& file) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        ThrowErrno("cannot open the folder to flush it", file);
    }
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    const int failure = errno;
    ::close(fd);
    if (!ok) {
        throw std::filesystem::filesystem_error("cannot flush the folder", file,
                                                std::error_code(failure, std::generic_category()));
    }
}

// Whether `entry` is what mkstemp made from `prefix` + "XXXXXX": six letters or digits.
bool IsTemporaryOf(std::string_view entry, std::string_view prefix) {
    constexpr std::size_t RANDOM_LENGTH = 6;
    if (entry.size() != prefix.size() + RANDOM_LENGTH || !entry.starts_with(prefix)) {
        return false;
    }
    for (const char ch : entry.substr(prefix.size())) {
        const bool alphanumeric =
            (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
        if (!alphanumeric) {
            return false;
        }
    }
    return true;
}

} // namespace

std::filesystem::path PersistentData::DefaultPath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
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
    g_created = false;
}

std::filesystem::path PersistentData::Resolve(std::string_view name) {
    const std::filesystem::path relative(name);
    if (name.empty() || relative.has_root_path()) {
        throw std::invalid_argument("PersistentData: not a name inside the data folder: " +
                                    std::string(name));
    }
    for (const auto& part : relative) {
        if (part == "..") {
            throw std::invalid_argument("PersistentData: name leaves the data folder: " +
                                        std::string(name));
        }
    }
    return Path() / relative;
}

std::string PersistentData::ReadAllText(std::string_view name) {
    const std::filesystem::path path = Resolve(name);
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
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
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
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.erase(0, 3);
    }
    return text;
}

void PersistentData::WriteAllText(std::string_view name, std::string_view text) {
    const std::filesystem::path path = Resolve(name);
    std::filesystem::create_directories(path.parent_path());

    std::string temporary = path.string() + std::string(TEMPORARY_INFIX) + "XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        ThrowErrno("cannot create temporary file", path);
    }
    // mkstemp makes the file private; give it the usual permissions of a data file.
    ::fchmod(fd, S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH);
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    int failure = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        throw std::filesystem::filesystem_error("cannot write file", path,
                                                std::error_code(failure, std::generic_category()));
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        failure = errno;
        ::unlink(temporary.c_str());
        throw std::filesystem::filesystem_error("cannot replace file", path,
                                                std::error_code(failure, std::generic_category()));
    }
    SyncFolder(path.parent_path(), path);
}

std::size_t PersistentData::RemoveInterruptedWrites(std::string_view name) {
    const std::filesystem::path path = Resolve(name);
    const std::string prefix = path.filename().string() + std::string(TEMPORARY_INFIX);
    std::size_t removed = 0;
    std::error_code error;
    std::filesystem::directory_iterator entries(path.parent_path(), error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::string entry = entries->path().filename().string();
        if (IsTemporaryOf(entry, prefix) && entries->is_regular_file(error) && !error &&
            std::filesystem::remove(entries->path(), error)) {
            ++removed;
        }
        error.clear();
    }
    return removed;
}

bool PersistentData::Exists(std::string_view name) {
    std::error_code error;
    return std::filesystem::exists(Resolve(name), error);
}

bool PersistentData::Delete(std::string_view name) {
    const std::filesystem::path path = Resolve(name);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
    if (!std::filesystem::exists(status)) {
        return false;
    }
    if (std::filesystem::is_directory(status)) {
        throw std::filesystem::filesystem_error("not a file", path,
                                                std::make_error_code(std::errc::is_a_directory));
    }
    std::filesystem::remove(path);
    return true;
}

} // namespace Engine
