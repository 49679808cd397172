/*
 * Connects the asset type names "Texture" and "Audio" to their decoders. Each loader reads the
 * whole file into memory through ReadMediaFile, then hands the bytes to the decoder; failures of
 * either step leave as exceptions.
 */
#include "engine/assets/MediaLoaders.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Texture2D.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace Engine {

namespace {

// The size is taken first, so an oversized file is refused before any memory is set aside for it.
std::vector<std::uint8_t> ReadMediaFile(const std::filesystem::path& file) {
    std::error_code error;
    std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
        throw std::runtime_error("cannot read " + file.string() + ": " + error.message());
    }
    if (size > MAX_MEDIA_FILE_BYTES) {
        throw std::runtime_error(file.string() + " has " + std::to_string(size) +
                                 " bytes, more than the limit of " +
                                 std::to_string(MAX_MEDIA_FILE_BYTES));
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // Covers a file that did not open as well as one that has become shorter since its size was
    // taken. An empty file passes as no bytes and is left to the decoder.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()),
                        static_cast<std::streamsize>(bytes.size()))) {
        throw std::runtime_error("cannot read " + file.string());
    }
    return bytes;
}

} // namespace

void RegisterMediaLoaders(AssetDatabase& database) {
    database.RegisterLoader("Texture",
                            [](const std::string& name, const std::filesystem::path& file) {
                                return Texture2D::FromPng(name, ReadMediaFile(file));
                            });
    database.RegisterLoader("Audio",
                            [](const std::string& name, const std::filesystem::path& file) {
                                return AudioClip::FromWav(name, ReadMediaFile(file));
                            });
}

} // namespace Engine
