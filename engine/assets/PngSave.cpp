/*
 * Encodes the picture completely in memory before ReplaceFile is called, so a failed encoding
 * never reaches the old file.
 */
#include "engine/assets/PngSave.h"

#include "engine/assets/Texture2D.h"
#include "engine/log/Debug.h"
#include "engine/storage/FileReplace.h"

#include <stdexcept>
#include <string_view>
#include <vector>

namespace Engine {

bool SavePng(const Texture2D& texture, const std::filesystem::path& file) {
    // filesystem_error is itself a runtime_error, so it must be caught first. Its code gives the
    // bare reason, where what() could name the path a second time.
    try {
        const std::vector<std::uint8_t> png = texture.EncodeToPng();
        ReplaceFile(file, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
        return true;
    } catch (const std::filesystem::filesystem_error& error) {
        Debug::LogError("Could not save the picture " + file.string() + ": " +
                        error.code().message());
    } catch (const std::runtime_error& error) {
        Debug::LogError("Could not save the picture " + file.string() + ": " + error.what());
    }
    return false;
}

} // namespace Engine
