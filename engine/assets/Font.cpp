/*
 * Accepts a font by its first 12 bytes and keeps the whole file as it is. The table records are
 * only checked to fit by their number; their contents are not read here.
 */
#include "engine/assets/Font.h"

#include "engine/assets/AssetLoaders.h"

#include <stdexcept>
#include <string_view>

namespace Engine {

namespace {

constexpr std::size_t DIRECTORY_BYTES = 12; // version, table count, three search fields
constexpr std::size_t TABLE_RECORD_BYTES = 16;

} // namespace

std::unique_ptr<Object> ReadFontAsset(const AssetSource& source) {
    const std::string_view bytes = source.Bytes();
    if (bytes.size() < DIRECTORY_BYTES) {
        throw std::runtime_error("font: the file has " + std::to_string(bytes.size()) +
                                 " bytes, too few for a table directory");
    }
    const std::string_view tag = bytes.substr(0, 4);
    // The length is given because the literal starts with a zero byte: without it the view would
    // be empty and match no file.
    if (tag != std::string_view("\0\1\0\0", 4) && tag != "true" && tag != "OTTO") {
        throw std::runtime_error("font: not a TrueType or OpenType file (wrong version tag)");
    }
    // Font files are big-endian, and the casts stop a char of 0x80 or more from extending its
    // sign. Bytes 00 0C mean 12 tables, which need 12 + 12 * 16 = 204 bytes.
    const std::size_t tables =
        (static_cast<std::size_t>(static_cast<std::uint8_t>(bytes[4])) << 8) |
        static_cast<std::uint8_t>(bytes[5]);
    if (tables == 0 || DIRECTORY_BYTES + tables * TABLE_RECORD_BYTES > bytes.size()) {
        throw std::runtime_error("font: the table directory lists " + std::to_string(tables) +
                                 " tables, which the file of " + std::to_string(bytes.size()) +
                                 " bytes cannot hold");
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    return std::make_unique<Font>(source.Name(),
                                  std::vector<std::uint8_t>(data, data + bytes.size()));
}

} // namespace Engine
