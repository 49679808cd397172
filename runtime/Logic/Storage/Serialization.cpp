#include "runtime/Logic/Storage/Serialization.h"

#include "engine/assets/DataAsset.h"
#include "engine/nrbf/NrbfReader.h"
#include "engine/nrbf/NrbfWriter.h"
#include "runtime/Logic/Storage/LogicStorage.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace Quelmar::Core {

namespace {

[[noreturn]] void FailFile(const char* what, const std::filesystem::path& file, int error) {
    throw std::filesystem::filesystem_error(what, file,
                                            std::error_code(error, std::generic_category()));
}

void WriteAll(int fd, const std::vector<std::uint8_t>& bytes, const std::filesystem::path& file) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            FailFile("cannot write the stored graph", file, errno);
        }
        done += static_cast<std::size_t>(written);
    }
}

std::vector<std::uint8_t> ReadAll(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        FailFile("cannot open the stored graph", file, errno);
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[65536];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            int error = errno;
            ::close(fd);
            FailFile("cannot read the stored graph", file, error);
        }
        if (got == 0) {
            break;
        }
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    ::close(fd);
    return bytes;
}

} // namespace

std::vector<std::uint8_t> Serialization::SerializeToBytes(const LogicStorage& data) {
    return Engine::WriteNrbf(data.ToGraph());
}

void Serialization::Serialize(const LogicStorage& data, const std::filesystem::path& path,
                              std::string_view fileName) {
    std::vector<std::uint8_t> bytes = SerializeToBytes(data);
    if (!path.empty()) {
        std::filesystem::create_directories(path);
    }
    std::filesystem::path file = path / fileName;
    // A new file beside the old one, renamed over it once complete: the old file is never
    // shortened in place, so no stale bytes of it can remain and a failed write leaves it whole.
    std::string temporary = file.string() + ".tmp-XXXXXX";
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        FailFile("cannot create a temporary file for the stored graph", file, errno);
    }
    try {
        // mkstemp makes the file private; give it the old file's mode, or the usual one.
        std::error_code ignored;
        std::filesystem::file_status old = std::filesystem::status(file, ignored);
        auto mode = std::filesystem::exists(old)
                        ? static_cast<mode_t>(old.permissions() & std::filesystem::perms::mask)
                        : mode_t{0644};
        if (::fchmod(fd, mode) != 0) {
            FailFile("cannot set the mode of the stored graph", temporary, errno);
        }
        WriteAll(fd, bytes, temporary);
        if (::fsync(fd) != 0) {
            FailFile("cannot flush the stored graph", temporary, errno);
        }
    } catch (...) {
        ::close(fd);
        ::unlink(temporary.c_str());
        throw;
    }
    if (::close(fd) != 0) {
        int error = errno;
        ::unlink(temporary.c_str());
        FailFile("cannot close the stored graph", temporary, error);
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        int error = errno;
        ::unlink(temporary.c_str());
        FailFile("cannot replace the stored graph", file, error);
    }
}

std::optional<Engine::NrbfGraph> Serialization::Deserialize(const std::filesystem::path& path,
                                                            std::string_view fileName) {
    std::error_code ignored;
    std::filesystem::path file = path / fileName;
    if (!std::filesystem::is_directory(path, ignored) ||
        !std::filesystem::is_regular_file(file, ignored)) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes = ReadAll(file);
    return Engine::ReadNrbf(bytes);
}

Engine::NrbfGraph Serialization::Deserialize(const Engine::DataAsset& asset) {
    return Engine::ReadNrbf(asset.GetBytes());
}

Engine::NrbfGraph Serialization::Deserialize(std::span<const std::uint8_t> bytes) {
    return Engine::ReadNrbf(bytes);
}

} // namespace Quelmar::Core
