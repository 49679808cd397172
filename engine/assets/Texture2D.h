#pragma once

#include "engine/math/Color32.h"
#include "engine/object/Object.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

/// A picture of RGBA8 pixels: content textures (decoded from PNG), downloaded pictures, screen
/// captures. Pixel (0, 0) is the bottom-left corner, as in the engine's texture coordinates; rows
/// are stored bottom row first, 4 bytes per pixel in the order r, g, b, a. PNG files list their
/// top row first, so decoding and encoding flip the rows.
/// How a texture keeps its pixels: four bytes each, red, green, blue, alpha (`RGBA32`, what PNG
/// files decode to) or alpha, red, green, blue (`ARGB32`, what a captured screen is made as).
enum class TextureFormat { RGBA32, ARGB32 };

class Texture2D : public Object {
public:
    /// Largest width and height accepted, by the constructor and the decoder alike.
    static constexpr int MAX_SIZE = 8192;

    /// A texture of `width` by `height` transparent black pixels. Throws `std::invalid_argument`
    /// unless both are in [1, MAX_SIZE].
    Texture2D(std::string name, int width, int height,
              TextureFormat format = TextureFormat::RGBA32);

    /// Decodes a PNG file into a new texture; throws `std::runtime_error` with a message saying
    /// what is wrong for anything that is not a complete, valid PNG within MAX_SIZE.
    static std::unique_ptr<Texture2D> FromPng(std::string name,
                                              std::span<const std::uint8_t> bytes);

    int GetWidth() const { return _width; }
    int GetHeight() const { return _height; }
    TextureFormat GetFormat() const { return _format; }

    /// The pixel at (x, y); coordinates outside the texture are clamped to its edge.
    Color32 GetPixel(int x, int y) const;
    /// Sets the pixel at (x, y); coordinates outside the texture change nothing.
    void SetPixel(int x, int y, Color32 color);

    /// The pixels, `width * height * 4` bytes in the texture's format, bottom row first. Valid
    /// until the next `LoadImage` or `LoadRawTextureData` that succeeds.
    const std::vector<std::uint8_t>& GetRawTextureData() const { return _pixels; }
    /// Replaces every pixel at once with `pixels`, given in the texture's format, bottom row
    /// first; false (nothing changes) unless it is exactly `width * height * 4` bytes.
    bool LoadRawTextureData(std::vector<std::uint8_t> pixels);
    /// The same for RGBA bytes, which are put into the texture's format.
    bool LoadRgbaPixels(std::vector<std::uint8_t> rgba);
    /// The pixels as RGBA bytes, bottom row first, whatever the format.
    std::vector<std::uint8_t> GetRgbaPixels() const;

    /// Replaces size and pixels with those of a PNG file. A file that does not decode leaves the
    /// texture as it was, logs an error line naming the texture and the fault, and gives false.
    bool LoadImage(std::span<const std::uint8_t> bytes);

    /// Counts the changes of size or pixels, so a drawing's copy of the texture knows when it is
    /// stale.
    std::uint64_t Revision() const { return _revision; }

    /// The texture as an 8-bit RGBA PNG file. Throws `std::runtime_error` only if the encoder
    /// itself fails (out of memory).
    std::vector<std::uint8_t> EncodeToPng() const;

private:
    int _width;
    int _height;
    TextureFormat _format = TextureFormat::RGBA32;
    std::vector<std::uint8_t> _pixels;
    std::uint64_t _revision = 0;
};

} // namespace Engine
