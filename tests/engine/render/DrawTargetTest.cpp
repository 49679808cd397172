/*
 * Draws fills, textures and triangles into small DrawTargets and checks pixels read back at
 * positions worked out by hand, with y counted upwards from the bottom row. Swatches supplies a
 * texture whose bottom row has a different colour in each column, so a shifted or mirrored copy
 * shows up as a wrong colour. Tests build their own target and share no state, but within a test
 * later draws land on what earlier ones left.
 */
#include "engine/render/DrawTarget.h"

#include "engine/assets/Texture2D.h"
#include "engine/object/Object.h"
#include "tests/support/GoldenImage.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

// A 4 x 2 texture: bottom row red, green, blue, white; top row transparent, then greys.
std::unique_ptr<Texture2D> Swatches() {
    auto texture = std::make_unique<Texture2D>("Swatches", 4, 2);
    const Color32 bottom[] = {
        {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    for (int x = 0; x < 4; ++x) {
        texture->SetPixel(x, 0, bottom[x]);
        texture->SetPixel(x, 1,
                          Color32(static_cast<std::uint8_t>(x * 80), 80, 80,
                                  static_cast<std::uint8_t>(x == 0 ? 0 : 255)));
    }
    return texture;
}

// Reads the whole target back on each call and picks four bytes, red first, at (y * width + x) *
// 4. On an 8-wide target (4, 2) starts at byte 80. The position is not checked, so it must lie
// inside the target.
Color32 At(const DrawTarget& target, int x, int y) {
    const std::vector<std::uint8_t> pixels = target.ReadPixels();
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * target.Width() + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

TEST(DrawTargetTest, FillsAndTexturesLandWithTheOriginAtTheBottomLeft) {
    DrawTarget target(8, 4);
    target.Clear(Color(0, 0, 0, 1));
    target.FillRect(Rect{0, 0, 2, 1}, Color(1, 1, 0, 1));
    std::unique_ptr<Texture2D> swatches = Swatches();
    // The bottom row of the texture, doubled, into the top right quarter.
    target.DrawTexture(*swatches, Rect{0, 0, 2, 1}, Rect{4, 2, 4, 2}, Color(1, 1, 1, 1));

    // The fill covers x 0 to 1 of row 0, so (2, 0) is still background. Each texel is doubled to 2
    // x 2 pixels: red fills x 4 to 5 and green x 6 to 7, both on rows 2 and 3.
    EXPECT_EQ(At(target, 0, 0), Color32(255, 255, 0, 255));
    EXPECT_EQ(At(target, 2, 0), Color32(0, 0, 0, 255));
    EXPECT_EQ(At(target, 4, 2), Color32(255, 0, 0, 255));
    EXPECT_EQ(At(target, 7, 3), Color32(0, 255, 0, 255));
    EXPECT_EQ(At(target, 3, 3), Color32(0, 0, 0, 255));
}

TEST(DrawTargetTest, TintAndAlphaBlendOverWhatIsThere) {
    DrawTarget target(2, 1);
    target.Clear(Color(0, 0, 1, 1));
    std::unique_ptr<Texture2D> swatches = Swatches();
    // White times the red tint gives opaque red, which replaces the blue.
    target.DrawTexture(*swatches, Rect{3, 0, 1, 1}, Rect{0, 0, 1, 1}, Color(1, 0, 0, 1));
    target.FillRect(Rect{1, 0, 1, 1}, Color(1, 1, 1, 0.5f));
    EXPECT_EQ(At(target, 0, 0), Color32(255, 0, 0, 255));
    // White at half alpha over blue: red is 0.5 * 1 + 0.5 * 0, about 128, and blue is 0.5 + 0.5,
    // so 255. The tolerance of 2 leaves room for rounding.
    const Color32 half = At(target, 1, 0);
    EXPECT_NEAR(half.r, 128, 2);
    EXPECT_NEAR(half.b, 255, 2);
}

TEST(DrawTargetTest, ASourceOutsideItsTextureIsClippedAndEmptyRectanglesDrawNothing) {
    DrawTarget target(4, 1);
    target.Clear(Color(0, 0, 0, 1));
    std::unique_ptr<Texture2D> swatches = Swatches();
    // Half of this source lies left of the texture: only its right half lands, on the right.
    target.DrawTexture(*swatches, Rect{-2, 0, 4, 1}, Rect{0, 0, 4, 1}, Color(1, 1, 1, 1));
    // Source column -2 maps to pixel 0 at a scale of one, so texel 0 (red) lands on pixel 2 and
    // texel 1 (green) on pixel 3. The clipped part must not stretch the rest.
    EXPECT_EQ(At(target, 0, 0), Color32(0, 0, 0, 255));
    EXPECT_EQ(At(target, 2, 0), Color32(255, 0, 0, 255));
    EXPECT_EQ(At(target, 3, 0), Color32(0, 255, 0, 255));

    DrawTarget blank(2, 2);
    blank.Clear(Color(0, 0, 0, 1));
    // Zero width, negative height, and a rectangle beyond both the 2 x 2 target and the 4 x 2
    // texture. Each is tried as a fill, as a destination and as a source.
    for (const Rect& empty : {Rect{0, 0, 0, 2}, Rect{0, 0, 2, -1}, Rect{5, 5, 1, 1}}) {
        blank.FillRect(empty, Color(1, 1, 1, 1));
        blank.DrawTexture(*swatches, Rect{0, 0, 4, 2}, empty, Color(1, 1, 1, 1));
        blank.DrawTexture(*swatches, empty, Rect{0, 0, 2, 2}, Color(1, 1, 1, 1));
    }
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) {
            EXPECT_EQ(At(blank, x, y), Color32(0, 0, 0, 255)) << x << "," << y;
        }
    }
}

TEST(DrawTargetTest, ClipsNestAndAnEmptyClipDrawsNothing) {
    DrawTarget target(4, 4);
    target.Clear(Color(0, 0, 0, 1));
    target.PushClip(Rect{0, 0, 2, 4});
    // The two clips share only column 1, rows 1 to 3. (0, 0) lies in the first alone and (2, 2) in
    // the second alone, so both stay black.
    target.PushClip(Rect{1, 1, 3, 3});
    target.FillRect(Rect{0, 0, 4, 4}, Color(1, 1, 1, 1));
    target.PopClip();
    // An empty clip must not be taken for no clip: the red fill would then cover the white pixel
    // at (1, 1).
    target.PushClip(Rect{3, 3, 0, 0});
    target.FillRect(Rect{0, 0, 4, 4}, Color(1, 0, 0, 1));
    target.PopClip();
    target.PopClip();
    EXPECT_EQ(At(target, 1, 1), Color32(255, 255, 255, 255));
    EXPECT_EQ(At(target, 0, 0), Color32(0, 0, 0, 255));
    EXPECT_EQ(At(target, 2, 2), Color32(0, 0, 0, 255));
    EXPECT_EQ(At(target, 3, 3), Color32(0, 0, 0, 255));
}

TEST(DrawTargetTest, AGreyedTextureIsDesaturatedAndAChangedTextureIsCopiedAgain) {
    DrawTarget target(2, 1);
    std::unique_ptr<Texture2D> swatches = Swatches();
    target.DrawTexture(*swatches, Rect{0, 0, 1, 1}, Rect{0, 0, 1, 1}, Color(1, 1, 1, 1),
                       TextureLook::Greyed);
    const Color32 grey = At(target, 0, 0);
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);
    // Pure red becomes 76, not the 85 of a plain average, so the channels are weighted.
    EXPECT_NEAR(grey.r, 76, 1);

    swatches->SetPixel(0, 0, Color32(0, 0, 255, 255));
    target.DrawTexture(*swatches, Rect{0, 0, 1, 1}, Rect{1, 0, 1, 1}, Color(1, 1, 1, 1));
    EXPECT_EQ(At(target, 1, 0), Color32(0, 0, 255, 255));
    // The redraw replaced the cached copy instead of adding a second one for the same texture.
    EXPECT_EQ(target.CachedTextureCount(), 1u);
    swatches.reset();
    target.ForgetDeadTextures();
    EXPECT_EQ(target.CachedTextureCount(), 0u);
}

TEST(DrawTargetTest, AnAlphaFirstTextureDrawsTheSameColours) {
    DrawTarget target(1, 1);
    Texture2D texture("Captured", 1, 1, TextureFormat::ARGB32);
    texture.SetPixel(0, 0, Color32(200, 100, 50, 255));
    target.DrawTexture(texture, Rect{0, 0, 1, 1}, Rect{0, 0, 1, 1}, Color(1, 1, 1, 1));
    EXPECT_EQ(At(target, 0, 0), Color32(200, 100, 50, 255));
    Texture2D copy("Copy", 1, 1, TextureFormat::ARGB32);
    ASSERT_TRUE(target.CopyInto(copy));
    // Raw bytes of this format start with alpha, while At reads red first.
    EXPECT_EQ(copy.GetRawTextureData(), (std::vector<std::uint8_t>{255, 200, 100, 50}));
    Texture2D wrongSize("Wrong", 2, 1);
    EXPECT_FALSE(target.CopyInto(wrongSize));
}

TEST(DrawTargetTest, TrianglesCarryTheirColoursAndACaptureIsBottomRowFirst) {
    DrawTarget target(16, 16);
    target.Clear(Color(0.2f, 0.2f, 0.3f, 1));
    const DrawVertex corners[] = {{{0, 0}, {0, 0}, Color(1, 0, 0, 1)},
                                  {{16, 0}, {1, 0}, Color(0, 1, 0, 1)},
                                  {{0, 16}, {0, 1}, Color(0, 0, 1, 1)}};
    const int indices[] = {0, 1, 2};
    target.DrawTriangles(nullptr, corners, indices);
    const int bad[] = {0, 1, 7};
    target.DrawTriangles(nullptr, corners, bad); // refused: no vertex 7
    std::unique_ptr<Texture2D> frame = target.Capture("Frame");
    EXPECT_EQ(frame->GetWidth(), 16);
    EXPECT_EQ(frame->GetPixel(15, 15), Color32(51, 51, 77, 255));
    // The centre of pixel (1, 0) is (1.5, 0.5), where red weighs 1 - 2 / 16 = 0.875, about 223.
    // (15, 15) lies beyond the slanted edge and keeps the background.
    EXPECT_GT(frame->GetPixel(1, 0).r, 200);
    EXPECT_TRUE(TestSupport::MatchesGolden("draw_target_triangle", *frame));
}

TEST(DrawTargetTest, SizesOutsideTheTextureLimitsAreRefused) {
    // Each side is tested by itself: zero, negative, and one past the limit beside a valid height.
    for (auto [width, height] :
         {std::pair{0, 4}, std::pair{4, -1}, std::pair{Texture2D::MAX_SIZE + 1, 1}}) {
        EXPECT_THROW(DrawTarget(width, height), std::invalid_argument) << width << "x" << height;
    }
}

} // namespace
} // namespace Engine
