/*
 * Checks rich text, parsed into runs and measured, and whole immediate-mode passes turned into
 * draw commands. A pass starts with BeginFrame, which empties the command list, and the static Gui
 * calls then fill the list of the fixture's player. Some state outlives a pass: the content height
 * measured in one limits the scrolling in the next, so a scroll check needs an earlier pass.
 */
#include "engine/ui/Gui.h"

#include "engine/log/Debug.h"
#include "engine/player/Player.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GuiRichText.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Engine::Testing {
namespace {

struct RichCase {
    const char* text;
    std::vector<GuiTextRun> runs;
};

// A closing tag has to match the innermost open one. In the last case the closing b arrives while
// i is innermost, so it stays as text in the bold italic run; the closing i then matches, and bold
// is left open with nothing after it.
TEST(GuiRichTextTest, TagsChangeTheMannerOfTheTextBetweenThem) {
    GuiStyle rich{"textarea", 12, Color::White, true, 0.0f};
    const Color grey(128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f);
    const RichCase cases[] = {
        {"plain", {{"plain", 12, Color::White}}},
        {"<size=14>[<color=red><b>Error</b></color>]: x</size>",
         {{"[", 14, Color::White},
          {"Error", 14, Color(1, 0, 0), true},
          {"]: x", 14, Color::White}}},
        {"<color=grey>a</color><i>b</i>", {{"a", 12, grey}, {"b", 12, Color::White, false, true}}},
        {"<color=#00FF0080>g</color>", {{"g", 12, Color(0, 1, 0, 128.0f / 255.0f)}}},
        // Malformed or unmatched tags are shown as written.
        {"a<b", {{"a<b", 12, Color::White}}},
        {"</b>x", {{"</b>x", 12, Color::White}}},
        {"<color=mauve>x</color>", {{"<color=mauve>x</color>", 12, Color::White}}},
        {"<size=0>x", {{"<size=0>x", 12, Color::White}}},
        {"<b><i>x</b></i>", {{"x</b>", 12, Color::White, true, true}}},
    };
    for (const RichCase& c : cases) {
        EXPECT_EQ(ParseRichText(c.text, rich), c.runs) << c.text;
    }
    GuiStyle plain = rich;
    plain.richText = false;
    EXPECT_EQ(ParseRichText("<b>x</b>", plain),
              (std::vector<GuiTextRun>{{"<b>x</b>", 12, Color::White}}));
}

TEST(GuiRichTextTest, HeightCountsLinesByTheirLargestSize) {
    GuiStyle rich{"textarea", 12, Color::White, true, 0.0f};
    EXPECT_FLOAT_EQ(RichTextHeight(ParseRichText("one", rich), 12), 15.0f);
    // A line is 1.25 times its largest size: the first is 20 * 1.25 = 25 although b is only size
    // 12, the second 12 * 1.25 = 15, together 40.
    EXPECT_FLOAT_EQ(RichTextHeight(ParseRichText("<size=20>a</size>b\nc", rich), 12), 40.0f);
    // With no runs the second argument gives the size: one line of 8 * 1.25 = 10.
    EXPECT_FLOAT_EQ(RichTextHeight({}, 8), 10.0f);
}

class GuiTest : public ::testing::Test {
protected:
    // player is already constructed when this body runs and still alive in the destructor's body,
    // so both calls happen with a player present.
    GuiTest() { Canvas::SetScreenSize({1000.0f, 500.0f}); }
    ~GuiTest() override { Canvas::SetScreenSize({1920.0f, 1080.0f}); }

    // One pass drawing an area over the bottom 200 pixels with a scroll view of `lines` lines.
    Vector2 Pass(int lines, Vector2 scroll) {
        player.GetGui().BeginFrame();
        GuiStyle line{"textarea", 12, Color::White, true, 0.0f};
        Gui::BeginArea({0, 300, 1000, 200}, Gui::Skin().box);
        scroll = Gui::BeginScrollView(scroll);
        for (int i = 0; i < lines; ++i) {
            Gui::TextArea("<b>line</b>", line); // 15 pixels each
        }
        Gui::EndScrollView();
        Gui::EndArea();
        return scroll;
    }

    Player player;
};

TEST_F(GuiTest, AnAreaWithAScrollViewOfTextAreasBecomesDrawCommands) {
    Pass(2, {});
    const std::vector<GuiDrawCommand>& commands = player.GetGui().Commands();
    // Box, clip, two lines of text, end of clip. A padding of 4 on each side turns 1000 x 200 into
    // 992 x 192.
    ASSERT_EQ(commands.size(), 5u);
    EXPECT_EQ(commands[0].kind, GuiCommandKind::Box);
    EXPECT_EQ(commands[0].style, "box");
    EXPECT_EQ(commands[0].rect, (Rect{0, 300, 1000, 200}));
    EXPECT_EQ(commands[1].kind, GuiCommandKind::PushClip);
    EXPECT_EQ(commands[1].rect, (Rect{4, 304, 992, 192})); // inside the box's padding
    EXPECT_EQ(commands[2].kind, GuiCommandKind::Text);
    EXPECT_EQ(commands[2].rect, (Rect{4, 304, 992, 15}));
    EXPECT_EQ(commands[2].runs, (std::vector<GuiTextRun>{{"line", 12, Color::White, true}}));
    EXPECT_EQ(commands[3].rect, (Rect{4, 319, 992, 15}));
    EXPECT_EQ(commands[4].kind, GuiCommandKind::PopClip);

    player.GetGui().BeginFrame();
    EXPECT_TRUE(player.GetGui().Commands().empty());
}

TEST_F(GuiTest, TheScrollPositionStaysInsideTheContentOfThePreviousPass) {
    EXPECT_EQ(Pass(20, {0, 500}), (Vector2{0, 0})); // nothing measured yet
    // 20 lines are 300 pixels in a 192-pixel view: 108 can be scrolled.
    EXPECT_EQ(Pass(20, {0, 500}), (Vector2{0, 108}));
    EXPECT_EQ(Pass(20, {3, 50}), (Vector2{0, 50}));
    EXPECT_EQ(Pass(20, {0, -5}), (Vector2{0, 0}));
    // Index 2 is the first line of text, after box and clip. It is checked before the next pass,
    // whose BeginFrame empties the commands.
    const GuiDrawCommand& first = player.GetGui().Commands()[2];
    EXPECT_EQ(first.rect.Y, 304.0f);
    Pass(20, {0, 50});
    EXPECT_EQ(player.GetGui().Commands()[2].rect.Y, 254.0f); // scrolled content moves up
}

TEST_F(GuiTest, AFingerMovingOverTheViewScrollsIt) {
    // Measures the content first; otherwise the position would be held at 0.
    Pass(20, {});
    Input& input = player.GetInput();
    input.SetTouches({{0, {500, 100}}}); // screen y 100 is GUI y 400: inside the view
    player.Step();
    // GUI y is 500 minus screen y, so the finger goes from 400 to 370, and those 30 pixels are
    // added to the 10 passed in, giving 40.
    input.SetTouches({{0, {500, 130}}});
    player.Step();
    EXPECT_EQ(Pass(20, {0, 10}), (Vector2{0, 40}));
    input.SetTouches({{0, {500, 490}}}); // leaves the view (GUI y 10)
    player.Step();
    EXPECT_EQ(Pass(20, {0, 10}), (Vector2{0, 10}));
}

TEST_F(GuiTest, UnmatchedEndsAreLoggedAndIgnored) {
    LogCapture log;
    player.GetGui().BeginFrame();
    Gui::EndArea();
    Gui::BeginScrollView({});
    // The innermost open group is the scroll view, so this end is refused and the view stays open
    // for the first EndScrollView to close; the second finds nothing.
    Gui::EndArea();
    Gui::EndScrollView();
    Gui::EndScrollView();
    EXPECT_EQ(
        log.Texts(LogType::Error),
        (std::vector<std::string>{"[Gui]: EndArea without a matching BeginArea",
                                  "[Gui]: EndArea without a matching BeginArea",
                                  "[Gui]: EndScrollView without a matching BeginScrollView"}));
}

} // namespace
} // namespace Engine::Testing
