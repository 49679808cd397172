/*
 * Checks Texture2D: decoding PNG files of many colour types, encoding them back, refusing damaged
 * ones, and direct pixel access in two byte orders. Pictures are described as PngPicture values
 * and encoded by WritePng, so the bytes given to FromPng and LoadImage come from libpng and not
 * from the class under test, except where a round trip is the point. Damaged files are made by
 * cutting or patching a good one. PNG rows run from the top while GetPixel counts y from the
 * bottom, and the expected values depend on that flip.
 */
#include "engine/assets/Texture2D.h"

#include "engine/log/Debug.h"
#include "tests/engine/assets/PngWriter.h"

#include <cstdint>
#include <string>
#include <vector>
#include <zlib.h>

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Testing::PngPicture;
using Testing::WritePng;
using Bytes = std::vector<std::uint8_t>;

// PNG stores 16-bit samples with the high byte first, so a sample is written as Hi and then Lo:
// 0x0707 becomes 7, 7.
std::uint8_t Hi(int v) {
    return static_cast<std::uint8_t>(v >> 8);
}
std::uint8_t Lo(int v) {
    return static_cast<std::uint8_t>(v & 0xFF);
}

// A 2x2 picture in one colour type, and the RGBA8 pixels it must decode to, top row first.
struct DecodeCase {
    const char* name;
    PngPicture picture;
    // Listed in the file's order, so the first two are found at y 1 in the texture and the last
    // two at y 0.
    Color32 expected[4]; // top-left, top-right, bottom-left, bottom-right
};

// The size is fixed at 2 x 2, so the caller has to pass two rows, each packed for the given colour
// type and bit depth.
PngPicture Picture(int colorType, int bitDepth, std::vector<std::vector<std::uint8_t>> rows) {
    PngPicture picture;
    picture.width = 2;
    picture.height = 2;
    picture.colorType = colorType;
    picture.bitDepth = bitDepth;
    picture.rows = std::move(rows);
    return picture;
}

// Four colours with only two alpha values: entry 1 is half transparent, and entries 2 and 3 must
// decode with alpha 255.
PngPicture WithPalette(PngPicture picture) {
    picture.palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {10, 20, 30}};
    picture.paletteAlpha = {255, 128}; // entries past the list stay opaque
    return picture;
}

PngPicture Interlaced(PngPicture picture) {
    picture.interlaced = true;
    return picture;
}

// Pixels whose grey equals this sample decode with alpha 0 and the rest stay opaque. The other
// members of the colour are zeroed, as only the grey one matters for a grey picture.
PngPicture WithTransparentGrey(PngPicture picture, std::uint16_t grey) {
    png_color_16 color{};
    color.gray = grey;
    picture.transparentColor = color;
    return picture;
}

// Each row is two pixels of four bytes. The alphas 255, 128, 0 and 40 all differ, so a swapped
// pixel or a lost alpha shows up.
const Bytes kRgbaTop = {255, 0, 0, 255, 0, 255, 0, 128};
const Bytes kRgbaBottom = {0, 0, 255, 0, 10, 20, 30, 40};
// The same four pixels as the two rows above, kept in step by hand: a change in one place needs
// the same change in the other.
constexpr Color32 kRgbaPixels[4] = {
    {255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0}, {10, 20, 30, 40}};

// Whatever the source, the result is four 8-bit channels. Grey is copied into red, green and blue,
// and a missing alpha becomes 255. Small depths are packed from the high bit: in "grey 1" the byte
// 0x40 starts with the bits 0, 1 and gives black, white, while 0x80 starts with 1, 0 and gives
// white, black. Interlacing changes the storage order but must not change the picture.
std::vector<DecodeCase> DecodeCases() {
    return {
        {"rgba 8",
         Picture(PNG_COLOR_TYPE_RGBA, 8, {kRgbaTop, kRgbaBottom}),
         {kRgbaPixels[0], kRgbaPixels[1], kRgbaPixels[2], kRgbaPixels[3]}},
        {"rgba 8 interlaced",
         Interlaced(Picture(PNG_COLOR_TYPE_RGBA, 8, {kRgbaTop, kRgbaBottom})),
         {kRgbaPixels[0], kRgbaPixels[1], kRgbaPixels[2], kRgbaPixels[3]}},
        {"rgb 8",
         Picture(PNG_COLOR_TYPE_RGB, 8, {{255, 0, 0, 0, 255, 0}, {0, 0, 255, 10, 20, 30}}),
         {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {10, 20, 30, 255}}},
        {"palette 8 with transparency",
         WithPalette(Picture(PNG_COLOR_TYPE_PALETTE, 8, {{0, 1}, {2, 3}})),
         {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 255}, {10, 20, 30, 255}}},
        // Indices 0, 1 and 2, 3 packed two bits each, from the high bits down.
        {"palette 2",
         WithPalette(Picture(PNG_COLOR_TYPE_PALETTE, 2, {{0x10}, {0xB0}})),
         {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 255}, {10, 20, 30, 255}}},
        {"grey 8",
         Picture(PNG_COLOR_TYPE_GRAY, 8, {{0, 255}, {128, 7}}),
         {{0, 0, 0, 255}, {255, 255, 255, 255}, {128, 128, 128, 255}, {7, 7, 7, 255}}},
        {"grey 1",
         Picture(PNG_COLOR_TYPE_GRAY, 1, {{0x40}, {0x80}}),
         {{0, 0, 0, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}, {0, 0, 0, 255}}},
        {"grey 8 with a transparent grey",
         WithTransparentGrey(Picture(PNG_COLOR_TYPE_GRAY, 8, {{0, 128}, {128, 7}}), 128),
         {{0, 0, 0, 255}, {128, 128, 128, 0}, {128, 128, 128, 0}, {7, 7, 7, 255}}},
        {"grey alpha 8",
         Picture(PNG_COLOR_TYPE_GRAY_ALPHA, 8, {{0, 255, 255, 0}, {128, 64, 7, 9}}),
         {{0, 0, 0, 255}, {255, 255, 255, 0}, {128, 128, 128, 64}, {7, 7, 7, 9}}},
        // 0xkkkk scales exactly to 0xkk.
        {"rgba 16",
         Picture(PNG_COLOR_TYPE_RGBA, 16,
                 {{0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0, 0x80, 0x80},
                  {0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0x0A, 0x0A, 0x14, 0x14, 0x1E, 0x1E, 0x28, 0x28}}),
         {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0}, {10, 20, 30, 40}}},
        {"grey 16",
         Picture(PNG_COLOR_TYPE_GRAY, 16,
                 {{0, 0, 0xFF, 0xFF}, {0x80, 0x80, Hi(0x0707), Lo(0x0707)}}),
         {{0, 0, 0, 255}, {255, 255, 255, 255}, {128, 128, 128, 255}, {7, 7, 7, 255}}},
    };
}

TEST(Texture2DPngTest, EveryColourTypeDecodesToRgba8WithTheTopRowHighest) {
    for (const DecodeCase& c : DecodeCases()) {
        SCOPED_TRACE(c.name);
        auto texture = Texture2D::FromPng("picture", WritePng(c.picture));
        ASSERT_EQ(texture->GetWidth(), 2);
        ASSERT_EQ(texture->GetHeight(), 2);
        EXPECT_EQ(texture->GetName(), "picture");
        // The first row of the file is the top one, which is y 1 here because y grows upwards.
        EXPECT_EQ(texture->GetPixel(0, 1), c.expected[0]);
        EXPECT_EQ(texture->GetPixel(1, 1), c.expected[1]);
        EXPECT_EQ(texture->GetPixel(0, 0), c.expected[2]);
        EXPECT_EQ(texture->GetPixel(1, 0), c.expected[3]);
    }
}

TEST(Texture2DPngTest, AnEncodedTextureDecodesToTheSamePixels) {
    Texture2D texture("capture", 3, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            // Gives each pixel its own colour, such as (80, 90, 12, 253) at x 2, y 1. With the
            // unequal width and height, a flipped or transposed result cannot pass.
            texture.SetPixel(
                x, y,
                Color32(static_cast<std::uint8_t>(40 * x), static_cast<std::uint8_t>(90 * y),
                        static_cast<std::uint8_t>(x + 10 * y), static_cast<std::uint8_t>(255 - x)));
        }
    }
    auto decoded = Texture2D::FromPng("again", texture.EncodeToPng());
    EXPECT_EQ(decoded->GetWidth(), 3);
    EXPECT_EQ(decoded->GetHeight(), 2);
    // Comparing the raw bytes covers the row order as well as the colours, so a vertical flip made
    // by only one of the two directions would be caught.
    EXPECT_EQ(decoded->GetRawTextureData(), texture.GetRawTextureData());
}

// The same 2x2 RGBA file, with IHDR's width and height replaced and its CRC made right again.
Bytes WithHeaderSize(Bytes png, std::uint32_t width, std::uint32_t height) {
    // Signature (8), length (4), "IHDR" (4), then width and height, each big-endian.
    for (int i = 0; i < 4; ++i) {
        // The shift falls from 24 to 0, which writes the highest byte first. Width takes offsets
        // 16 to 19 and height 20 to 23.
        png[16 + i] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
        png[20 + i] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
    }
    // A PNG chunk's CRC covers its type and data but not its length: 4 + 13 = 17 bytes from offset
    // 12, ending at 29, where the CRC is stored. With a stale CRC the file would be refused for
    // that, and the size checks would not be what is tested.
    std::uint32_t crc = static_cast<std::uint32_t>(crc32(0, png.data() + 12, 17));
    for (int i = 0; i < 4; ++i) {
        png[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    }
    return png;
}

// Keeps the first bytes of a file. The size must not exceed the length of the input.
Bytes Cut(const Bytes& bytes, std::size_t size) {
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
}

// Flipping all eight bits changes the byte whatever its value was. The position must lie inside
// the data.
Bytes WithByteFlipped(Bytes bytes, std::size_t at) {
    bytes[at] ^= 0xFF;
    return bytes;
}

// One grey byte a pixel, all black, which keeps even a row beyond the size limit cheap to build
// and encode.
PngPicture WideSpec(int width, int height) {
    PngPicture picture;
    picture.width = width;
    picture.height = height;
    picture.colorType = PNG_COLOR_TYPE_GRAY;
    picture.rows.assign(height, Bytes(width, 0));
    return picture;
}

TEST(Texture2DPngTest, MalformedFilesAreRefusedWithAMessageSayingWhy) {
    const Bytes good = WritePng(Picture(PNG_COLOR_TYPE_RGBA, 8, {kRgbaTop, kRgbaBottom}));
    struct Case {
        const char* name;
        Bytes bytes;
        const char* message;
    };
    // The cuts follow the layout of the file: the signature ends at 8, and the header chunk at 8 +
    // 4 + 4 + 13 + 4 = 33. Offset 20 is the first byte of the height, so flipping it without a new
    // CRC must be caught as a CRC error. The last case declares the largest allowed size on a tiny
    // file, which passes the limits and has to fail because there is too little data.
    const Case cases[] = {
        {"empty", {}, "wrong signature"},
        {"shorter than a signature", Cut(good, 7), "wrong signature"},
        {"wrong signature", WithByteFlipped(good, 1), "wrong signature"},
        {"signature only", Cut(good, 8), "truncated"},
        {"cut inside the header", Cut(good, 20), "truncated"},
        {"cut after the header", Cut(good, 33), "truncated"},
        {"cut in the middle", Cut(good, good.size() / 2), "truncated"},
        {"end chunk cut", Cut(good, good.size() - 1), "truncated"},
        {"header CRC wrong", WithByteFlipped(good, 20), "CRC"},
        {"wider than the limit", WritePng(WideSpec(Texture2D::MAX_SIZE + 1, 1)), "width exceeds"},
        {"taller than the limit", WritePng(WideSpec(1, Texture2D::MAX_SIZE + 1)), "height exceeds"},
        {"huge dimensions", WithHeaderSize(good, 0x7FFFFFFF, 0x7FFFFFFF), "exceeds"},
        {"zero width", WithHeaderSize(good, 0, 2), "IHDR"},
        {"too short for its size", WithHeaderSize(good, Texture2D::MAX_SIZE, Texture2D::MAX_SIZE),
         "too short for 8192x8192"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Texture2D::FromPng("bad", c.bytes);
            ADD_FAILURE() << "decoded";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
            EXPECT_EQ(std::string(error.what()).rfind("PNG: ", 0), 0u) << error.what();
        }
    }
}

TEST(Texture2DPngTest, LoadImageReplacesSizeAndPixelsOrKeepsThemAndLogsOnABadFile) {
    Texture2D texture("icon", 1, 1);
    // A known pixel, so that the failed load below can be shown to leave the old picture in place.
    texture.SetPixel(0, 0, {1, 2, 3, 4});
    LogCapture log;

    EXPECT_FALSE(texture.LoadImage(Bytes{1, 2, 3}));
    EXPECT_EQ(texture.GetWidth(), 1);
    EXPECT_EQ(texture.GetPixel(0, 0), Color32(1, 2, 3, 4));
    // The failure comes back as false with one log line holding the decoder's message; no
    // exception reaches the caller.
    ASSERT_EQ(log.Texts(LogType::Error).size(), 1u);
    EXPECT_EQ(log.Texts(LogType::Error)[0],
              "[Texture2D]: 'icon' cannot load the image: PNG: not a PNG file (wrong signature)");

    EXPECT_TRUE(
        texture.LoadImage(WritePng(Picture(PNG_COLOR_TYPE_RGBA, 8, {kRgbaTop, kRgbaBottom}))));
    EXPECT_EQ(texture.GetWidth(), 2);
    EXPECT_EQ(texture.GetHeight(), 2);
    // x 1, y 0 is the bottom right pixel, the last of the four in file order.
    EXPECT_EQ(texture.GetPixel(1, 0), kRgbaPixels[3]);
    // Still the one entry from the failed load, so a successful load logs nothing.
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST(Texture2DTest, ReadsOutsideTheTextureClampToTheEdgeAndWritesOutsideAreIgnored) {
    Texture2D texture("t", 2, 2);
    texture.SetPixel(1, 1, {9, 9, 9, 9});
    // These three writes fall one step past the right, left and top edges. In a row-by-row buffer
    // an unchecked x of 2 in row 0 would land on the first pixel of row 1.
    texture.SetPixel(2, 0, {5, 5, 5, 5});
    texture.SetPixel(-1, 0, {5, 5, 5, 5});
    texture.SetPixel(0, 2, {5, 5, 5, 5});
    // Each coordinate is clamped on its own: (7, 9) reads (1, 1), and (-3, -3) reads (0, 0), which
    // was not written and is still zero.
    EXPECT_EQ(texture.GetPixel(7, 9), Color32(9, 9, 9, 9));
    EXPECT_EQ(texture.GetPixel(-3, -3), Color32(0, 0, 0, 0));
    // The value 5 is used only by the ignored writes, so finding it anywhere means that one of
    // them reached the buffer.
    for (std::uint8_t byte : texture.GetRawTextureData()) {
        EXPECT_NE(byte, 5);
    }
}

TEST(Texture2DTest, SizesOutsideOneToTheLimitAreRefused) {
    // Zero is tried on each side separately, then a negative width, then one more than the limit.
    const int sizes[][2] = {{0, 1}, {1, 0}, {-1, 4}, {Texture2D::MAX_SIZE + 1, 1}};
    for (const auto& size : sizes) {
        EXPECT_THROW(Texture2D("t", size[0], size[1]), std::invalid_argument)
            << size[0] << "x" << size[1];
    }
}

} // namespace
} // namespace Engine

namespace Engine {
namespace {

TEST(Texture2DFormatTest, AnAlphaFirstTextureKeepsItsBytesSoAndEncodesAndLoadsAsRgba) {
    Texture2D texture("Captured", 2, 1, TextureFormat::ARGB32);
    texture.SetPixel(0, 0, Color32(10, 20, 30, 40));
    texture.SetPixel(1, 0, Color32(50, 60, 70, 80));
    // Each pixel is stored alpha first, so (10, 20, 30, 40) lies in memory as 40, 10, 20, 30.
    // GetPixel and GetRgbaPixels put the channels back in their usual order.
    EXPECT_EQ(texture.GetRawTextureData(),
              (std::vector<std::uint8_t>{40, 10, 20, 30, 80, 50, 60, 70}));
    EXPECT_EQ(texture.GetPixel(1, 0), Color32(50, 60, 70, 80));
    EXPECT_EQ(texture.GetRgbaPixels(), (std::vector<std::uint8_t>{10, 20, 30, 40, 50, 60, 70, 80}));

    const std::vector<std::uint8_t> png = texture.EncodeToPng();
    std::unique_ptr<Texture2D> decoded = Texture2D::FromPng("Decoded", png);
    // A decoded file gets the RGBA layout, whatever the layout of the texture it was encoded from.
    EXPECT_EQ(decoded->GetFormat(), TextureFormat::RGBA32);
    EXPECT_EQ(decoded->GetRawTextureData(), texture.GetRgbaPixels());

    // Starts at 1 x 1 to show that loading takes the new size from the file but keeps this
    // texture's own layout: its bytes must come out alpha first again, equal to the original's.
    Texture2D reloaded("Reloaded", 1, 1, TextureFormat::ARGB32);
    ASSERT_TRUE(reloaded.LoadImage(png));
    EXPECT_EQ(reloaded.GetRawTextureData(), texture.GetRawTextureData());
}

TEST(Texture2DFormatTest, RawDataOfTheWrongSizeChangesNothing) {
    Texture2D texture("Raw", 1, 1);
    const std::uint64_t revision = texture.Revision();
    // One pixel needs four bytes, so three are refused, and the unchanged revision shows that the
    // refusal does not count as a change.
    EXPECT_FALSE(texture.LoadRawTextureData({1, 2, 3}));
    EXPECT_EQ(texture.Revision(), revision);
    EXPECT_TRUE(texture.LoadRawTextureData({1, 2, 3, 4}));
    EXPECT_EQ(texture.GetPixel(0, 0), Color32(1, 2, 3, 4));
    // Only growth is checked, not the size of the step, so other code should compare revisions and
    // not count on them rising by one.
    EXPECT_GT(texture.Revision(), revision);
}

} // namespace
} // namespace Engine
