/*
 * Draws canvases into a small off-screen target and checks the result, by single pixels and by
 * comparison with stored golden images. A test places widgets through the fixture, calls Draw,
 * which clears the target, draws the canvases and captures a picture, and then reads pixels with
 * At from that same target. Coordinates start at the lower left corner. The tests cover image
 * types, clipping, group alpha, text, materials, missing assets and drawing order.
 */
#include "engine/render/CanvasDrawer.h"

#include "engine/assets/Font.h"
#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Debug.h"
#include "engine/player/Player.h"
#include "engine/render/DrawTarget.h"
#include "engine/render/TextDrawer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeshLabel.h"
#include "tests/support/GoldenImage.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

// A player, a root canvas covering a `size` x `size` screen at scale 1, and a target of that
// size; widgets are placed by their bottom-left corner in pixels.
class CanvasDrawerTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the canvas already exists when the screen
    // size changes and has to pick up the new size by the time it is drawn.
    explicit CanvasDrawerTest(int size = 128)
        : target(size, size) {
        Canvas::SetScreenSize({static_cast<float>(size), static_cast<float>(size)});
    }
    ~CanvasDrawerTest() override { Canvas::SetScreenSize({1920.0f, 1080.0f}); }

    // Adds a T under the given parent, or under the root canvas when there is none. The position
    // counts from the parent's lower left corner, so a child at {-16, 16} in a parent at {32, 32}
    // lands at (16, 48).
    template <class T>
    T& Widget(const char* name, Rect rect, SceneObject* parent = nullptr) {
        SceneObject& object =
            SceneObject::Create(name, &(parent != nullptr ? *parent : canvasObject).GetTransform());
        auto& rt = object.AddComponent<RectTransform>();
        // With both anchors and the pivot at the lower left, the offset is the widget's corner and
        // sizeDelta its full size, whatever the parent's size.
        rt.anchorMin = rt.anchorMax = rt.pivot = {0.0f, 0.0f};
        rt.anchoredPosition = rect.Position();
        rt.sizeDelta = rect.Size();
        return object.AddComponent<T>();
    }

    // Clears to opaque black first, so a pixel that nothing covers reads as (0, 0, 0, 255). The
    // returned picture is a capture; At reads the target itself and so shows the latest Draw.
    std::unique_ptr<Texture2D> Draw() {
        target.Clear(Color(0.0f, 0.0f, 0.0f, 1.0f));
        DrawCanvases(target);
        return target.Capture("drawn");
    }

    Color32 At(int x, int y) const {
        const std::vector<std::uint8_t> pixels = target.ReadPixels();
        // Rows run from the bottom with four bytes a pixel: on a 128-pixel target (2, 1) starts at
        // (1 * 128 + 2) * 4 = 520.
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * target.Width() + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    // The order of these members matters: the canvas is added to canvasObject, so that must be
    // initialised first, and the player exists before both and is destroyed after them.
    Player player;
    SceneObject& canvasObject = SceneObject::Create("canvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    DrawTarget target;
};

// A 16 x 16 picture: a 4-pixel red frame, a green middle and a blue dot in the lower left
// corner, so stretching, slicing and filling each show.
std::unique_ptr<Texture2D> Framed() {
    auto texture = std::make_unique<Texture2D>("Framed", 16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool frame = x < 4 || y < 4 || x >= 12 || y >= 12;
            texture->SetPixel(x, y, frame ? Color32(255, 0, 0, 255) : Color32(0, 255, 0, 255));
        }
    }
    // Painted after the loop, which would otherwise cover them with the red frame. They mark one
    // corner, so a flipped or rotated picture differs.
    texture->SetPixel(0, 0, Color32(0, 0, 255, 255));
    texture->SetPixel(1, 1, Color32(0, 0, 255, 255));
    return texture;
}

// Both images start at x = 8 and are 112 wide. Sliced, the frame covers x 8 to 11, so 12 is
// already green. Stretched, each texel is 112 / 16 = 7 pixels wide and the frame reaches x = 35,
// so x = 30 is still red.
TEST_F(CanvasDrawerTest, ASlicedImageKeepsItsCornersAndStretchesTheRest) {
    std::unique_ptr<Texture2D> texture = Framed();
    Sprite sprite("Framed", texture.get(), Rect{0, 0, 16, 16}, {0.5f, 0.5f}, {4, 4, 4, 4});
    Image& sliced = Widget<Image>("sliced", {8, 8, 112, 48});
    sliced.SetSprite(&sprite);
    sliced.type = Image::Type::Sliced;
    Image& simple = Widget<Image>("simple", {8, 72, 112, 48});
    simple.SetSprite(&sprite);

    const std::unique_ptr<Texture2D> drawn = Draw();
    EXPECT_TRUE(TestSupport::MatchesGolden("canvas_sliced", *drawn));
    // The sliced frame stays 4 pixels wide; the stretched one grows with the image.
    EXPECT_EQ(At(11, 30), Color32(255, 0, 0, 255));
    EXPECT_EQ(At(12, 30), Color32(0, 255, 0, 255));
    EXPECT_EQ(At(30, 90), Color32(255, 0, 0, 255));
}

TEST_F(CanvasDrawerTest, AZeroOrNegativeRectangleDrawsNothing) {
    Widget<Image>("empty", {10, 10, 0, 20});
    Widget<Image>("negative", {30, 30, -20, 20});
    Draw();
    // The point (20, 40) lies where the negative width would reach if it were drawn mirrored, from
    // x 10 to 30. The point (10, 15) is on the left edge of the zero-width image.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{10, 15}, {20, 40}, {5, 35}}) {
        EXPECT_EQ(At(x, y), Color32(0, 0, 0, 255)) << x << ", " << y;
    }
}

class CanvasFillTest : public CanvasDrawerTest {
protected:
    // The larger target makes room for the grid below: ten rows of 25 pixels take 250 of the 256.
    CanvasFillTest()
        : CanvasDrawerTest(256) {}
};

TEST_F(CanvasFillTest, FilledImagesShowTheirFillAmountForEveryMethod) {
    struct Case {
        Image::FillMethod method;
        int origin;
        bool clockwise;
    };
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, true}, {Image::FillMethod::Horizontal, 1, true},
        {Image::FillMethod::Vertical, 0, true},   {Image::FillMethod::Vertical, 1, true},
        {Image::FillMethod::Radial90, 0, true},   {Image::FillMethod::Radial90, 2, false},
        {Image::FillMethod::Radial180, 0, true},  {Image::FillMethod::Radial180, 1, false},
        {Image::FillMethod::Radial360, 0, true},  {Image::FillMethod::Radial360, 2, false},
    };
    const float amounts[] = {0.0f, 0.25f, 1.0f};
    std::unique_ptr<Texture2D> texture = Framed();
    Sprite sprite("Framed", texture.get(), Rect{0, 0, 16, 16});
    // One row per case, one column per amount; the fourth column is a plain colour at 0.25.
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 4; ++column) {
            // Rows count down from the top: row 0 starts at y = 231 and row 9 at y = 6. Columns
            // are 64 apart, and the gaps keep neighbouring cells from touching.
            Image& image = Widget<Image>(
                "cell", {4.0f + column * 64.0f, 256.0f - 25.0f * (row + 1), 56.0f, 22.0f});
            image.type = Image::Type::Filled;
            image.fillMethod = cases[row].method;
            image.fillOrigin = cases[row].origin;
            image.fillClockwise = cases[row].clockwise;
            image.SetFillAmount(column < 3 ? amounts[column] : 0.25f);
            if (column < 3) {
                // The last column has no sprite, so filling has to work for a plain colour as well
                // as for a texture.
                image.SetSprite(&sprite);
            } else {
                image.color = Color(1.0f, 1.0f, 0.0f, 1.0f);
            }
        }
    }
    const std::unique_ptr<Texture2D> drawn = Draw();
    EXPECT_TRUE(TestSupport::MatchesGolden("canvas_filled", *drawn));
    // Amount 0 leaves every first cell empty.
    for (int row = 0; row < 10; ++row) {
        // This is the middle of the first cell: 4 + 56 / 2 = 32 across and 22 / 2 = 11 above its
        // lower edge, so y = 242 in row 0.
        const int y = 256 - 25 * (row + 1) + 11;
        EXPECT_EQ(At(32, y), Color32(0, 0, 0, 255)) << "row " << row;
    }
}

TEST_F(CanvasDrawerTest, NestedCanvasGroupAlphasMultiplyDownTheTree) {
    // The outer image is fully transparent and only carries its group, so it adds nothing of its
    // own to the pixels checked.
    Image& outer = Widget<Image>("outer", {0, 0, 128, 128});
    outer.color = Color(0.0f, 0.0f, 0.0f, 0.0f);
    outer.GetSceneObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    Image& inner = Widget<Image>("inner", {0, 0, 64, 64}, &outer.GetSceneObject());
    inner.GetSceneObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    Widget<Image>("innermost", {64, 64, 64, 64}, &inner.GetSceneObject()).color =
        Color(1.0f, 0.0f, 0.0f, 1.0f);
    Draw();
    // The two groups give 0.5 * 0.5 = 0.25, and 255 * 0.25 is about 64 over black. The tolerance
    // allows for rounding in the blending.
    EXPECT_NEAR(At(10, 10).r, 64, 2);   // white at a quarter
    EXPECT_NEAR(At(100, 100).r, 64, 2); // the grandchild takes both groups
    EXPECT_EQ(At(100, 100).g, 0);
    EXPECT_EQ(At(100, 10), Color32(0, 0, 0, 255));
}

TEST_F(CanvasDrawerTest, AScrollViewClipsItsContentToItsOwnRectangle) {
    Image& view = Widget<Image>("view", {32, 32, 64, 64});
    view.color = Color(0.0f, 0.0f, 1.0f, 1.0f);
    view.GetSceneObject().AddComponent<ScrollRect>();
    // The content spans x 16 to 144 and y 48 to 80, past both sides of the view, which spans 32 to
    // 96.
    Image& content = Widget<Image>("content", {-16, 16, 128, 32}, &view.GetSceneObject());
    content.color = Color(1.0f, 1.0f, 0.0f, 1.0f);
    Widget<Image>("outside", {0, 0, 16, 16}); // a sibling of the view is not clipped
    const std::unique_ptr<Texture2D> drawn = Draw();
    EXPECT_TRUE(TestSupport::MatchesGolden("canvas_scroll_mask", *drawn));
    // All three points at y = 60 lie on the content, but only x = 40 is also inside the view. At
    // 20 and 100 the black background must show.
    EXPECT_EQ(At(40, 60), Color32(255, 255, 0, 255));
    EXPECT_EQ(At(20, 60), Color32(0, 0, 0, 255));
    EXPECT_EQ(At(100, 60), Color32(0, 0, 0, 255));
    EXPECT_EQ(At(5, 5), Color32(255, 255, 255, 255));
}

TEST_F(CanvasDrawerTest, TextIsAlignedInItsRectangleAndWrapsAtItsWidth) {
    const struct {
        TextAnchor alignment;
        Rect rect;
        const char* text;
    } labels[] = {
        {TextAnchor::UpperLeft, {4, 92, 120, 32}, "Up left"},
        {TextAnchor::MiddleCenter, {4, 60, 120, 32}, "Centre"},
        {TextAnchor::LowerRight, {4, 28, 120, 32}, "Low right"},
    };
    for (const auto& label : labels) {
        Text& text = Widget<Text>("label", label.rect);
        text.SetText(label.text);
        text.fontSize = 14;
        text.alignment = label.alignment;
    }
    // Half as wide as the labels above and of the other text type, so wrapping is part of the
    // picture compared. The golden image is this test's only check.
    TextMeshLabel& wrapped = Widget<TextMeshLabel>("wrapped", {4, 0, 60, 28});
    wrapped.SetText("two words");
    wrapped.fontSize = 12;
    wrapped.color = Color(1.0f, 1.0f, 0.0f, 1.0f);
    const std::unique_ptr<Texture2D> drawn = Draw();
    EXPECT_TRUE(TestSupport::MatchesGolden("canvas_text", *drawn, 8));
}

// The two labels differ only in height, 20 against 100 pixels, and share the size range 4 to 100,
// so a difference in glyph height comes from the fitting.
TEST_F(CanvasDrawerTest, AutoSizedTextTakesTheLargestSizeThatFits) {
    Text& small = Widget<Text>("small", {0, 0, 128, 20});
    small.SetText("Fit");
    small.resizeTextForBestFit = true;
    small.resizeTextMinSize = 4;
    small.resizeTextMaxSize = 100;
    Text& large = Widget<Text>("large", {0, 20, 128, 100});
    large.SetText("Fit");
    large.resizeTextForBestFit = true;
    large.resizeTextMinSize = 4;
    large.resizeTextMaxSize = 100;
    Draw();
    // Counts the rows with at least one bright pixel. The break leaves the row after the first
    // hit, so a row counts once however wide its glyphs are.
    auto litRows = [&](int from, int to) {
        int rows = 0;
        for (int y = from; y < to; ++y) {
            for (int x = 0; x < 128; ++x) {
                if (At(x, y).r > 128) {
                    ++rows;
                    break;
                }
            }
        }
        return rows;
    };
    const int smallRows = litRows(0, 20);
    const int largeRows = litRows(20, 128);
    EXPECT_GT(smallRows, 5);
    // The rectangle is five times as high; asking for just over three times leaves room for
    // rounding to whole pixels and for the shape of the glyphs.
    EXPECT_GT(largeRows, 3 * smallRows);
}

TEST_F(CanvasDrawerTest, AnEffectAmountDrawsTheMaterialsColourGreyedOut) {
    std::unique_ptr<Texture2D> texture = Framed();
    Sprite sprite("Framed", texture.get(), Rect{0, 0, 16, 16});
    // Both images share a material without the effect; the locked one greys its own copy.
    Material look("Look");
    look.DeclareFloat("_EffectAmount", 0.0f);
    Image& plain = Widget<Image>("plain", {0, 0, 64, 64});
    plain.SetSprite(&sprite);
    plain.SetSharedMaterial(&look);
    Image& locked = Widget<Image>("locked", {64, 0, 64, 64});
    locked.SetSprite(&sprite);
    locked.SetSharedMaterial(&look);
    // Setting the amount on the image's own copy leaves the shared material at 0, which the plain
    // image proves by staying red.
    locked.GetOwnMaterial()->SetFloat("_EffectAmount", 1.0f);
    Image& tinted = Widget<Image>("tinted", {0, 64, 64, 64});
    tinted.SetSprite(&sprite);
    Material half("Half");
    half.SetColor(Color(0.5f, 0.5f, 0.5f, 1.0f));
    tinted.SetSharedMaterial(&half);

    const std::unique_ptr<Texture2D> drawn = Draw();
    EXPECT_TRUE(TestSupport::MatchesGolden("canvas_greyed", *drawn));
    // Each image enlarges the sprite four times, so x = 2 falls in the first texel of the red
    // frame, and so does x = 66 in the second image.
    EXPECT_EQ(At(2, 30), Color32(255, 0, 0, 255));
    const Color32 grey = At(66, 30);
    // Red weighs 0.299 in the luminance, and 0.299 * 255 is about 76. The three channels must then
    // be equal, or the result would be tinted and not grey.
    EXPECT_NEAR(grey.r, 76, 2); // red's luminance
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);
    // The material's colour multiplies the sprite's: 255 * 0.5 is about 128.
    EXPECT_NEAR(At(2, 94).r, 128, 2);
}

// Two images drawn twice meet the missing texture four times, yet one warning is expected, so a
// broken asset does not flood the log in each frame.
TEST_F(CanvasDrawerTest, ASpriteWithoutItsTextureDrawsMagentaAndWarnsOnce) {
    // The capture starts before the first draw, so the single warning cannot slip past it.
    LogCapture log;
    auto texture = Framed();
    Sprite sprite("Lost", texture.get(), Rect{0, 0, 16, 16});
    Object::DestroyImmediate(texture.get()); // gone, as an unloaded asset is
    Widget<Image>("first", {0, 0, 32, 32}).SetSprite(&sprite);
    Widget<Image>("second", {64, 0, 32, 32}).SetSprite(&sprite);
    Draw();
    Draw();
    EXPECT_EQ(At(10, 10), Color32(255, 0, 255, 255));
    EXPECT_EQ(At(70, 10), Color32(255, 0, 255, 255));
    EXPECT_EQ(log.Texts(LogType::Warning).size(), 1u);
}

TEST_F(CanvasDrawerTest, AFontThatDoesNotOpenDrawsMagentaAndWarnsOnce) {
    LogCapture log;
    Font broken("Broken", std::vector<std::uint8_t>{0, 1, 0, 0, 0, 0, 0, 0});
    // Two labels share the broken font, so one warning shows that the report is made per font and
    // not per label.
    for (float y : {0.0f, 64.0f}) {
        Text& text = Widget<Text>("label", {0, y, 32, 32});
        text.SetText("A");
        text.SetFont(&broken);
    }
    Draw();
    EXPECT_EQ(At(10, 10), Color32(255, 0, 255, 255));
    EXPECT_EQ(At(10, 70), Color32(255, 0, 255, 255));
    EXPECT_EQ(log.Texts(LogType::Warning).size(), 1u);
}

// Needs neither player nor canvas, since it calls the clean-up function directly. Valid text
// passes through unchanged, multi-byte characters included. The table also fixes how many
// replacements a bad run gives: one for a sequence cut short and one for a surrogate, but two for
// the overlong pair. The split literals keep the letter b from being read as another digit of the
// hex escape.
TEST(CanvasTextTest, InvalidUtf8BecomesTheReplacementCharacter) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"plain", "plain"},
        {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
        {"a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b"},
        {"cut \xE2\x82", "cut \xEF\xBF\xBD"},
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"}, // overlong
        {"\xED\xA0\x80", "\xEF\xBF\xBD"},         // surrogate
        {"\xF0\x9F\x9A\x97", "\xF0\x9F\x9A\x97"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SanitizeUtf8(c.in), c.out) << c.in;
    }
}

// Draws the invalid byte beside the real replacement character and compares the two halves pixel
// by pixel, with the second 64 pixels to the right.
TEST_F(CanvasDrawerTest, ALabelWithInvalidUtf8DrawsTheReplacementCharacter) {
    Text& invalid = Widget<Text>("invalid", {0, 0, 64, 64});
    invalid.SetText("\xFF");
    invalid.fontSize = 40;
    Text& replacement = Widget<Text>("replacement", {64, 0, 64, 64});
    replacement.SetText("\xEF\xBF\xBD");
    replacement.fontSize = 40;
    Draw();
    int lit = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            EXPECT_EQ(At(x, y), At(x + 64, y)) << x << ", " << y;
            lit += At(x, y).r > 128 ? 1 : 0;
        }
    }
    // Two blank halves would match as well, so some bright pixels are required.
    EXPECT_GT(lit, 50);
}

TEST_F(CanvasDrawerTest, ALabelFollowsChangesOfItsColourAndText) {
    Text& text = Widget<Text>("label", {0, 0, 128, 32});
    text.SetText("One");
    // The captured texture is gone at the end of the statement, so its bytes are kept in a vector
    // for the later comparisons.
    const std::vector<std::uint8_t> white = Draw()->GetRawTextureData();
    text.color = Color(1.0f, 0.0f, 0.0f, 1.0f);
    const std::vector<std::uint8_t> red = Draw()->GetRawTextureData();
    // The same glyphs, tinted: red where white was, nothing in green.
    int lit = 0;
    // Steps one pixel of four bytes at a time. On black, the red channel of white text is the
    // glyph's coverage, which the red text must repeat to within rounding.
    for (std::size_t i = 0; i < white.size(); i += 4) {
        EXPECT_NEAR(red[i], white[i], 1);
        EXPECT_EQ(red[i + 1], 0);
        lit += white[i] > 128 ? 1 : 0;
    }
    EXPECT_GT(lit, 20);
    // The change of colour must reuse the cached label and not add a second one.
    EXPECT_EQ(CachedLabelCount(), 1u);
    text.SetText("Two");
    EXPECT_NE(Draw()->GetRawTextureData(), red);
}

// The green canvas is created first but has the higher sorting order, so it must cover the red
// parent at (10, 10). The child wins over its parent at (100, 100).
TEST_F(CanvasDrawerTest, CanvasesDrawBySortingOrderAndChildrenOverParents) {
    SceneObject& topObject = SceneObject::Create("top canvas");
    Canvas& top = topObject.AddComponent<Canvas>();
    top.sortingOrder = 5;
    Widget<Image>("on top", {0, 0, 64, 64}, &topObject).color = Color(0.0f, 1.0f, 0.0f, 1.0f);
    Image& parent = Widget<Image>("parent", {0, 0, 128, 128});
    parent.color = Color(1.0f, 0.0f, 0.0f, 1.0f);
    Widget<Image>("child", {64, 64, 64, 64}, &parent.GetSceneObject()).color =
        Color(0.0f, 0.0f, 1.0f, 1.0f);
    // Would be white at (100, 10) if it were drawn; the red found there shows that inactive
    // objects are skipped.
    Widget<Image>("hidden", {64, 0, 64, 64}).GetSceneObject().SetActive(false);
    Draw();
    EXPECT_EQ(At(10, 10), Color32(0, 255, 0, 255));
    EXPECT_EQ(At(100, 100), Color32(0, 0, 255, 255));
    EXPECT_EQ(At(100, 10), Color32(255, 0, 0, 255));
}

} // namespace
} // namespace Engine
