#pragma once

#include <csetjmp>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

#include <png.h>

namespace Engine::Testing {

/// What a test PNG holds, in the file's own terms: rows top first, packed as the colour type and
/// bit depth store them (16-bit samples big-endian).
struct PngPicture {
    int width = 0;
    int height = 0;
    int colorType = PNG_COLOR_TYPE_RGBA;
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<std::vector<std::uint8_t>> rows;
    std::vector<png_color> palette;
    std::vector<std::uint8_t> paletteAlpha;       // tRNS of a palette image
    std::optional<png_color_16> transparentColor; // tRNS of a grey or RGB image
};

namespace Detail {

inline void OnWriteError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

inline void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

inline void NoFlush(png_structp) {}

// The jump target lives here, with no object that has a destructor.
inline bool Write(png_structp png, png_infop info, const PngPicture& picture, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_IHDR(png, info, picture.width, picture.height, picture.bitDepth, picture.colorType,
                 picture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!picture.palette.empty()) {
        png_set_PLTE(png, info, picture.palette.data(), static_cast<int>(picture.palette.size()));
    }
    if (!picture.paletteAlpha.empty()) {
        png_set_tRNS(png, info, picture.paletteAlpha.data(),
                     static_cast<int>(picture.paletteAlpha.size()), nullptr);
    }
    if (picture.transparentColor) {
        png_color_16 color = *picture.transparentColor;
        png_set_tRNS(png, info, nullptr, 0, &color);
    }
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    return true;
}

} // namespace Detail

/// Encodes `picture` with libpng's own writer.
inline std::vector<std::uint8_t> WritePng(const PngPicture& picture) {
    std::vector<std::uint8_t> out;
    std::vector<png_bytep> rows;
    for (const auto& row : picture.rows) {
        rows.push_back(const_cast<png_bytep>(row.data()));
    }
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Detail::OnWriteError, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, Detail::AppendBytes, Detail::NoFlush);
    bool written = Detail::Write(png, info, picture, rows.data());
    png_destroy_write_struct(&png, &info);
    if (!written) {
        throw std::runtime_error("the test PNG does not encode");
    }
    return out;
}

} // namespace Engine::Testing
