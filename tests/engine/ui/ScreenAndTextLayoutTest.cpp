/*
 * Checks how the screen size is shared between players and canvases, and how a text label measures
 * itself. The current player and Canvas show one size from two sides: setting either changes the
 * other, and a nested player takes it over until it ends. A label's bounds come from its last
 * forced layout, so text set afterwards does not show in them.
 */
#include "engine/core/SceneObject.h"
#include "engine/player/Player.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/TextMeshLabel.h"

#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(ScreenSettings, CanvasesCoverThePlayersScreenAndSettingItSetsThePlayers) {
    Player player{PlayerOptions{.screenWidth = 800, .screenHeight = 600}};
    EXPECT_EQ(Canvas::ScreenSize(), Vector2(800.0f, 600.0f));
    SceneObject& object = SceneObject::Create("canvas");
    Canvas& canvas = object.AddComponent<Canvas>();
    auto& scaler = object.AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // 800 / 400 and 600 / 300 are both 2, so the scale is 2 however width and height are weighed.
    scaler.referenceResolution = {400.0f, 300.0f};
    scaler.Apply();
    EXPECT_EQ(canvas.PixelSize(), Vector2(800.0f, 600.0f));
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2.0f);

    player.SetScreenSize(1600, 900);
    EXPECT_EQ(canvas.PixelSize(), Vector2(1600.0f, 900.0f));
    Canvas::SetScreenSize({1024.0f, 768.0f});
    EXPECT_EQ(player.ScreenWidth(), 1024);
    EXPECT_EQ(player.ScreenHeight(), 768);
    // Wild sizes are clamped rather than converted out of range.
    Canvas::SetScreenSize({std::numeric_limits<float>::quiet_NaN(), 1e30f});
    // Converting NaN or 1e30 straight to int is undefined behaviour in C++; here NaN becomes 0 and
    // 1e30 the upper limit, 65536.
    EXPECT_EQ(player.ScreenWidth(), 0);
    EXPECT_EQ(player.ScreenHeight(), 65536);
}

TEST(ScreenSettings, WhenANestedPlayerEndsTheCanvasesCoverTheOuterPlayersScreenAgain) {
    Player outer{PlayerOptions{.screenWidth = 800, .screenHeight = 600}};
    {
        Player inner{PlayerOptions{.screenWidth = 640, .screenHeight = 480}};
        EXPECT_EQ(Canvas::ScreenSize(), Vector2(640.0f, 480.0f));
    }
    EXPECT_EQ(Canvas::ScreenSize(), Vector2(800.0f, 600.0f));
    // The link to outer works in both directions again: a size set on Canvas reaches it.
    Canvas::SetScreenSize({1024.0f, 768.0f});
    EXPECT_EQ(outer.ScreenWidth(), 1024);
    EXPECT_EQ(outer.ScreenHeight(), 768);
}

TEST(TextMeshLabel, ForcedLayoutMeasuresTheLongestLineAndTheLineCount) {
    struct Case {
        std::string text;
        Vector3 size;
    };
    const Case cases[] = {
        {"", {0.0f, 0.0f, 0.0f}},
        {"abcd", {20.0f, 10.0f, 0.0f}},
        {"ab\ncdef", {20.0f, 20.0f, 0.0f}},
        {"h\xC3\xA9llo", {25.0f, 10.0f, 0.0f}}, // one advance per character, not per byte
        {"a\n", {5.0f, 20.0f, 0.0f}},
    };
    Player player;
    auto& label = SceneObject::Create("label").AddComponent<TextMeshLabel>();
    label.fontSize = 10.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        label.SetText(c.text);
        // At size 10 a character advances 5 and a line is 10 high. A final newline still opens a
        // line, giving 5 x 20, while empty text has no height at all.
        label.ForceMeshUpdate();
        EXPECT_EQ(label.TextBounds().Size(), c.size);
        EXPECT_EQ(label.TextBounds().Center, Vector3());
    }
    label.SetText("longer text");
    EXPECT_EQ(label.TextBounds().Size(), Vector3(5.0f, 20.0f, 0.0f)); // until laid out again
}

} // namespace
} // namespace Engine
