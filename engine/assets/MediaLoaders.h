#pragma once

#include <cstdint>

namespace Engine {

class AssetDatabase;

/// Largest texture or audio file the loaders read, in bytes; a larger file is refused before
/// it is read.
inline constexpr std::uintmax_t MAX_MEDIA_FILE_BYTES = std::uintmax_t{512} << 20;

/// Adds the loaders of the media asset types to `database`: "Texture" (a PNG file, read into a
/// `Texture2D`) and "Audio" (a WAV file, read into an `AudioClip`). A file that does not decode
/// fails its load with the decoder's message, which the database logs.
void RegisterMediaLoaders(AssetDatabase& database);

} // namespace Engine
