#include "engine/assets/Texture2D.h"

#include "engine/log/Debug.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include <png.h>

namespace Engine {

namespace {

// Ancillary chunks (text, colour profiles) are skipped, but libpng still buffers them; bound that.
constexpr png_alloc_size_t kMaxChunkBytes = 8u << 20;

struct DecodedPng {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// libpng reports a fault by calling the error callback, which must not return. A C++ exception
// thrown through libpng's C frames is not safe, so the steps that can fail (`ReadHeader`,
// `ReadRows`, `WriteImage`) each set the jump point themselves, hold no object with a destructor,
// and answer false; their callers throw once libpng is out of the way. The context carries the
// message across the jump.
struct PngContext {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t offset = 0;
    std::vector<std::uint8_t>* output = nullptr;
    char message[256] = {};
    char warning[128] = {};
};

void OnPngError(png_structp png, png_const_charp message) {
    auto* context = static_cast<PngContext*>(png_get_error_ptr(png));
    // libpng names the exact fault of a bad header in a warning just before its general error.
    std::snprintf(context->message, sizeof context->message, "%s%s%s",
                  message != nullptr ? message : "unknown fault",
                  context->warning[0] != '\0' ? "; " : "", context->warning);
    png_longjmp(png, 1);
}

// Warnings alone are not logged: they concern data that is dropped or tolerated (a known-bad
// colour profile, a bad CRC in a text chunk), and the pixels are still right.
void OnPngWarning(png_structp png, png_const_charp message) {
    auto* context = static_cast<PngContext*>(png_get_error_ptr(png));
    std::snprintf(context->warning, sizeof context->warning, "%s",
                  message != nullptr ? message : "");
}

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* context = static_cast<PngContext*>(png_get_io_ptr(png));
    if (length > context->size - context->offset) {
        png_error(png, "the file is truncated");
    }
    std::memcpy(out, context->data + context->offset, length);
    context->offset += length;
}

void WriteToMemory(png_structp png, png_bytep data, png_size_t length) {
    auto* context = static_cast<PngContext*>(png_get_io_ptr(png));
    bool failed = false;
    try {
        context->output->insert(context->output->end(), data, data + length);
    } catch (...) {
        failed = true;
    }
    // Raised outside the handler: the jump must not leave a live exception behind.
    if (failed) {
        png_error(png, "out of memory");
    }
}

void FlushMemory(png_structp) {}

// Reads the header and sets up every conversion to 8-bit RGBA.
bool ReadHeader(png_structp png, png_infop info, png_uint_32* width, png_uint_32* height,
                png_size_t* fileRowBytes, png_size_t* rowBytes) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_read_info(png, info);
    *fileRowBytes = png_get_rowbytes(png, info);
    int bitDepth = png_get_bit_depth(png, info);
    int colorType = png_get_color_type(png, info);
    if (bitDepth == 16) {
        png_set_scale_16(png);
    }
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(png);
    }
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) {
        png_set_expand_gray_1_2_4_to_8(png);
    }
    bool hasTransparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (hasTransparency) {
        png_set_tRNS_to_alpha(png);
    }
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    if ((colorType & PNG_COLOR_MASK_ALPHA) == 0 && !hasTransparency) {
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    *width = png_get_image_width(png, info);
    *height = png_get_image_height(png, info);
    *rowBytes = png_get_rowbytes(png, info);
    return true;
}

bool ReadRows(png_structp png, png_infop info, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_read_image(png, rows);
    png_read_end(png, info);
    return true;
}

bool WriteImage(png_structp png, png_infop info, png_uint_32 width, png_uint_32 height,
                png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    return true;
}

class PngReadStruct {
public:
    explicit PngReadStruct(PngContext& context)
        : _png(png_create_read_struct(PNG_LIBPNG_VER_STRING, &context, OnPngError, OnPngWarning)) {
        if (_png != nullptr) {
            _info = png_create_info_struct(_png);
        }
        if (_png == nullptr || _info == nullptr) {
            Release();
            throw std::runtime_error("PNG: out of memory");
        }
    }
    ~PngReadStruct() { Release(); }
    PngReadStruct(const PngReadStruct&) = delete;
    PngReadStruct& operator=(const PngReadStruct&) = delete;

    png_structp Png() const { return _png; }
    png_infop Info() const { return _info; }

private:
    void Release() { png_destroy_read_struct(&_png, _info != nullptr ? &_info : nullptr, nullptr); }

    png_structp _png = nullptr;
    png_infop _info = nullptr;
};

class PngWriteStruct {
public:
    explicit PngWriteStruct(PngContext& context)
        : _png(png_create_write_struct(PNG_LIBPNG_VER_STRING, &context, OnPngError, OnPngWarning)) {
        if (_png != nullptr) {
            _info = png_create_info_struct(_png);
        }
        if (_png == nullptr || _info == nullptr) {
            Release();
            throw std::runtime_error("PNG: out of memory");
        }
    }
    ~PngWriteStruct() { Release(); }
    PngWriteStruct(const PngWriteStruct&) = delete;
    PngWriteStruct& operator=(const PngWriteStruct&) = delete;

    png_structp Png() const { return _png; }
    png_infop Info() const { return _info; }

private:
    void Release() { png_destroy_write_struct(&_png, _info != nullptr ? &_info : nullptr); }

    png_structp _png = nullptr;
    png_infop _info = nullptr;
};

[[noreturn]] void ThrowPngError(const PngContext& context) {
    throw std::runtime_error(std::string("PNG: ") + context.message);
}

DecodedPng DecodePng(std::span<const std::uint8_t> bytes) {
    constexpr std::size_t kSignatureBytes = 8;
    if (bytes.size() < kSignatureBytes || png_sig_cmp(bytes.data(), 0, kSignatureBytes) != 0) {
        throw std::runtime_error("PNG: not a PNG file (wrong signature)");
    }
    PngContext context;
    context.data = bytes.data();
    context.size = bytes.size();
    context.offset = kSignatureBytes;
    PngReadStruct reader(context);
    png_structp png = reader.Png();
    png_set_read_fn(png, &context, ReadFromMemory);
    png_set_sig_bytes(png, kSignatureBytes);
    // The header check refuses larger images before any pixel memory is taken.
    png_set_user_limits(png, Texture2D::MAX_SIZE, Texture2D::MAX_SIZE);
    png_set_chunk_malloc_max(png, kMaxChunkBytes);

    png_uint_32 width = 0;
    png_uint_32 height = 0;
    png_size_t fileRowBytes = 0;
    png_size_t rowBytes = 0;
    if (!ReadHeader(png, reader.Info(), &width, &height, &fileRowBytes, &rowBytes)) {
        ThrowPngError(context);
    }
    // Deflate expands at most 1032 times, so a short file cannot fill a large image: refuse it
    // before taking the pixel memory (a few bytes must not cost 256 MiB).
    std::uint64_t imageBytes = (static_cast<std::uint64_t>(fileRowBytes) + 1) * height;
    if (imageBytes > static_cast<std::uint64_t>(context.size - context.offset) * 1032) {
        throw std::runtime_error("PNG: the file is truncated (too short for " +
                                 std::to_string(width) + "x" + std::to_string(height) + ")");
    }
    // libpng has checked the limits; this guards the arithmetic below should that ever change.
    if (width == 0 || height == 0 || width > static_cast<png_uint_32>(Texture2D::MAX_SIZE) ||
        height > static_cast<png_uint_32>(Texture2D::MAX_SIZE) ||
        rowBytes != static_cast<png_size_t>(width) * 4) {
        throw std::runtime_error("PNG: unsupported image layout");
    }

    DecodedPng image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.pixels.resize(rowBytes * height);
    std::vector<png_bytep> rows(height);
    for (png_uint_32 row = 0; row < height; ++row) {
        // The file's top row is our last one.
        rows[row] = image.pixels.data() + static_cast<std::size_t>(height - 1 - row) * rowBytes;
    }
    if (!ReadRows(png, reader.Info(), rows.data())) {
        ThrowPngError(context);
    }
    return image;
}

void CheckSize(int width, int height) {
    if (width < 1 || height < 1 || width > Texture2D::MAX_SIZE || height > Texture2D::MAX_SIZE) {
        throw std::invalid_argument("Texture2D: size " + std::to_string(width) + "x" +
                                    std::to_string(height) + " is outside 1.." +
                                    std::to_string(Texture2D::MAX_SIZE));
    }
}

// Turns each pixel's four bytes left by `shift` places: 3 takes RGBA to ARGB, 1 ARGB to RGBA.
void ReorderPixels(std::vector<std::uint8_t>& pixels, int shift) {
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const auto first = pixels.begin() + static_cast<std::ptrdiff_t>(i);
        std::rotate(first, first + shift, first + 4);
    }
}

} // namespace

Texture2D::Texture2D(std::string name, int width, int height, TextureFormat format)
    : Object(std::move(name))
    , _width(width)
    , _height(height)
    , _format(format) {
    CheckSize(width, height);
    _pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
}

std::unique_ptr<Texture2D> Texture2D::FromPng(std::string name,
                                              std::span<const std::uint8_t> bytes) {
    DecodedPng image = DecodePng(bytes);
    auto texture = std::make_unique<Texture2D>(std::move(name), 1, 1);
    texture->_width = image.width;
    texture->_height = image.height;
    texture->_pixels = std::move(image.pixels);
    return texture;
}

Color32 Texture2D::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    const std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
    if (_format == TextureFormat::ARGB32) {
        return {p[1], p[2], p[3], p[0]};
    }
    return {p[0], p[1], p[2], p[3]};
}

void Texture2D::SetPixel(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return;
    }
    std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
    const bool alphaFirst = _format == TextureFormat::ARGB32;
    p[alphaFirst ? 1 : 0] = color.r;
    p[alphaFirst ? 2 : 1] = color.g;
    p[alphaFirst ? 3 : 2] = color.b;
    p[alphaFirst ? 0 : 3] = color.a;
    ++_revision;
}

bool Texture2D::LoadRawTextureData(std::vector<std::uint8_t> pixels) {
    if (pixels.size() != _pixels.size()) {
        return false;
    }
    _pixels = std::move(pixels);
    ++_revision;
    return true;
}

bool Texture2D::LoadRgbaPixels(std::vector<std::uint8_t> rgba) {
    if (_format == TextureFormat::ARGB32) {
        ReorderPixels(rgba, 3);
    }
    return LoadRawTextureData(std::move(rgba));
}

std::vector<std::uint8_t> Texture2D::GetRgbaPixels() const {
    std::vector<std::uint8_t> rgba = _pixels;
    if (_format == TextureFormat::ARGB32) {
        ReorderPixels(rgba, 1);
    }
    return rgba;
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes) {
    DecodedPng image;
    try {
        image = DecodePng(bytes);
    } catch (const std::exception& error) {
        Debug::LogError("[Texture2D]: '" + GetName() + "' cannot load the image: " + error.what());
        return false;
    }
    _width = image.width;
    _height = image.height;
    _pixels = std::move(image.pixels);
    if (_format == TextureFormat::ARGB32) {
        ReorderPixels(_pixels, 3);
    }
    ++_revision;
    return true;
}

std::vector<std::uint8_t> Texture2D::EncodeToPng() const {
    std::vector<std::uint8_t> out;
    PngContext context;
    context.output = &out;
    PngWriteStruct writer(context);
    png_set_write_fn(writer.Png(), &context, WriteToMemory, FlushMemory);

    // PNG rows are RGBA; an alpha-first texture is reordered into a copy.
    const std::vector<std::uint8_t> converted =
        _format == TextureFormat::ARGB32 ? GetRgbaPixels() : std::vector<std::uint8_t>();
    const std::vector<std::uint8_t>& rgba = _format == TextureFormat::ARGB32 ? converted : _pixels;
    std::size_t rowBytes = static_cast<std::size_t>(_width) * 4;
    std::vector<png_bytep> rows(_height);
    for (int row = 0; row < _height; ++row) {
        // libpng only reads the rows; its row type is not const.
        rows[row] = const_cast<png_bytep>(rgba.data()) +
                    static_cast<std::size_t>(_height - 1 - row) * rowBytes;
    }
    if (!WriteImage(writer.Png(), writer.Info(), static_cast<png_uint_32>(_width),
                    static_cast<png_uint_32>(_height), rows.data())) {
        ThrowPngError(context);
    }
    return out;
}

} // namespace Engine
