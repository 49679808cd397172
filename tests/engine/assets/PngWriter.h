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
struct PngSpec {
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
inline bool Write(png_structp png, png_infop info, const PngSpec& spec, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_IHDR(png, info, spec.width, spec.height, spec.bitDepth, spec.colorType,
                 spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!spec.palette.empty()) {
        png_set_PLTE(png, info, spec.palette.data(), static_cast<int>(spec.palette.size()));
    }
    if (!spec.paletteAlpha.empty()) {
        png_set_tRNS(png, info, spec.paletteAlpha.data(),
                     static_cast<int>(spec.paletteAlpha.size()), nullptr);
    }
    if (spec.transparentColor) {
        png_color_16 color = *spec.transparentColor;
        png_set_tRNS(png, info, nullptr, 0, &color);
    }
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    return true;
}

} // namespace Detail

/// Encodes `spec` with libpng's own writer.
inline std::vector<std::uint8_t> WritePng(const PngSpec& spec) {
    std::vector<std::uint8_t> out;
    std::vector<png_bytep> rows;
    for (const auto& row : spec.rows) {
        rows.push_back(const_cast<png_bytep>(row.data()));
    }
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Detail::OnWriteError, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, Detail::AppendBytes, Detail::NoFlush);
    bool written = Detail::Write(png, info, spec, rows.data());
    png_destroy_write_struct(&png, &info);
    if (!written) {
        throw std::runtime_error("the test PNG does not encode");
    }
    return out;
}

} // namespace Engine::Testing
