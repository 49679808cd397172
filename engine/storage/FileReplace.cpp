/*
 * Replaces a file by filling a temporary neighbour and renaming it over the target, and sweeps up
 * neighbours left by an interruption. The order in ReplaceFile is fixed: create, set permissions,
 * write, flush, close, rename, flush the folder. The sweep finds leftovers by the same infix that
 * ReplaceFile puts into their names. ReplaceFile reports errors by throwing through Fail, while
 * the sweep passes over them.
 */
#include "engine/storage/FileReplace.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace Engine {

namespace {

// Takes the error code as an argument because clean-up calls such as close and unlink may
// overwrite errno first.
[[noreturn]] void Fail(const char* what, const std::filesystem::path& file, int error) {
    throw std::filesystem::filesystem_error(what, file,
                                            std::error_code(error, std::generic_category()));
}

bool WriteAll(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        // May accept fewer bytes than asked: if 4 of 10 are taken, the next round starts 4 further
        // on with 6 left.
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
    // A bare file name has an empty parent path, which open would reject, so "." is used.
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        Fail("cannot open the folder to flush it", file, errno);
    }
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    const int failure = errno;
    ::close(fd);
    if (!ok) {
        Fail("cannot flush the folder", file, failure);
    }
}

// Whether `entry` is what mkstemp made from `prefix` + "XXXXXX": six letters or digits.
bool IsTemporaryOf(std::string_view entry, std::string_view prefix) {
    constexpr std::size_t RANDOM_LENGTH = 6;
    // The exact length keeps other files out: for "a.txt.tmp-", the entry "a.txt.tmp-Ab12Cd"
    // matches and "a.txt.tmp-Ab12Cd.bak" does not.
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

void ReplaceFile(const std::filesystem::path& file, std::string_view bytes) {
    // It lies beside the target because rename cannot cross file systems. mkstemp replaces the X's
    // in place, so this string then holds the real name.
    std::string temporary = file.string() + std::string(TEMPORARY_FILE_INFIX) + "XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        Fail("cannot create a temporary file", file, errno);
    }
    // mkstemp makes the file private; keep the old file's permissions, or the usual ones.
    struct stat old {};
    const mode_t mode = ::stat(file.c_str(), &old) == 0 ? (old.st_mode & 07777)
                                                        : (S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH);
    // The chain stops at the first failure, so errno belongs to that step. The flush must come
    // before the rename, or a power cut could leave the target's name on data that never reached
    // the disk.
    bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int failure = ok ? 0 : errno;
    // close can report a late write error; an earlier failure keeps its own code.
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        Fail("cannot write file", file, failure);
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        failure = errno;
        ::unlink(temporary.c_str());
        Fail("cannot replace file", file, failure);
    }
    SyncFolder(file.parent_path(), file);
}

std::size_t RemoveInterruptedReplaces(const std::filesystem::path& file) {
    const std::string prefix = file.filename().string() + std::string(TEMPORARY_FILE_INFIX);
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    std::size_t removed = 0;
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::string entry = entries->path().filename().string();
        if (IsTemporaryOf(entry, prefix) && entries->is_regular_file(error) && !error &&
            std::filesystem::remove(entries->path(), error)) {
            ++removed;
        }
        // The loop condition tests the same variable, so a failure on one entry must be cleared or
        // it would end the sweep.
        error.clear();
    }
    return removed;
}

} // namespace Engine
