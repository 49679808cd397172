#pragma once

#include "engine/nrbf/NrbfGraph.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace Engine {
class DataAsset;
}

namespace Quelmar::Core {

class LogicStorage;

/// Reading and writing stored graphs as MS-NRBF streams. Stateless; every call stands alone.
class Serialization {
public:
    /// Writes `data` as a stream to the file `fileName` in the folder `path` (an empty path is the
    /// working folder), creating the folder when missing. The file is replaced as a whole: the
    /// stream goes to a temporary file beside it, which then takes the file's place, so readers
    /// never see a partial or mixed file. Raises `std::filesystem::filesystem_error` when the
    /// folder or file cannot be written (the old file then stays as it was). Editor only.
    static void Serialize(const LogicStorage& data, const std::filesystem::path& path,
                          std::string_view fileName);

    /// `data` as stream bytes.
    static std::vector<std::uint8_t> SerializeToBytes(const LogicStorage& data);

    /// The object graph stored in the file `fileName` of the folder `path`; nullopt when the
    /// folder or the file does not exist. Raises `Engine::NrbfError` for a file that is not a
    /// stream, `std::filesystem::filesystem_error` for one that cannot be read.
    static std::optional<Engine::NrbfGraph> Deserialize(const std::filesystem::path& path,
                                                        std::string_view fileName);
    /// The object graph stored in the asset's bytes. Raises `Engine::NrbfError` for bytes that
    /// are not a stream.
    static Engine::NrbfGraph Deserialize(const Engine::DataAsset& asset);
    /// The object graph stored in the bytes. Raises `Engine::NrbfError` for bytes that are not a
    /// stream.
    static Engine::NrbfGraph Deserialize(std::span<const std::uint8_t> bytes);
};

} // namespace Quelmar::Core
