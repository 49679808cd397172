/*
 * Converts a LogicStorage to NRBF bytes and reads such bytes back. Writing runs through ToGraph,
 * WriteNrbf and ReplaceFile; reading takes bytes from a file, an asset or a span, and stops at the
 * generic NrbfGraph rather than rebuilding a LogicStorage.
 */
#include "runtime/Logic/Storage/Serialization.h"

#include "engine/assets/DataAsset.h"
#include "engine/nrbf/NrbfReader.h"
#include "engine/nrbf/NrbfWriter.h"
#include "engine/storage/FileReplace.h"
#include "runtime/Logic/Storage/LogicStorage.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace Quelmar::Core {

namespace {

[[noreturn]] void FailFile(const char* what, const std::filesystem::path& file, int error) {
    throw std::filesystem::filesystem_error(what, file,
                                            std::error_code(error, std::generic_category()));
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
            // A signal arrived before any data was read, so retrying loses nothing.
            if (errno == EINTR) {
                continue;
            }
            // Saved first because close may overwrite errno.
            int error = errno;
            ::close(fd);
            FailFile("cannot read the stored graph", file, error);
        }
        // Only 0 means end of file; a short read does not. A 70000-byte file may arrive as 65536,
        // then 4464, then 0.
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
    // Built before the disk is touched, so an exception here leaves folder and file unchanged.
    std::vector<std::uint8_t> bytes = SerializeToBytes(data);
    if (!path.empty()) {
        std::filesystem::create_directories(path);
    }
    // Replaced, never shortened in place: a failed write or a kill leaves the old graph whole.
    Engine::ReplaceFile(
        path / fileName,
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::optional<Engine::NrbfGraph> Serialization::Deserialize(const std::filesystem::path& path,
                                                            std::string_view fileName) {
    // With an error code passed, a failed status query yields false instead of throwing, so a
    // folder that cannot be examined also gives nullopt. A file that vanishes after the check
    // still raises from ReadAll.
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
