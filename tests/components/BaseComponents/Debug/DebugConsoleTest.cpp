/*
 * Exercises the on-screen debug console in two ways. Consoles built directly are subscribed by
 * calling Constructor, fed through the static Engine::Debug log and read back with Lines().
 * Consoles joined through a graph are driven by simulated touches and read from the draw commands
 * of the last GUI pass. The log is shared by the whole process, so each subscribed console hears
 * each line, whichever code wrote it.
 */
#include "components/BaseComponents/Debug/DebugConsoleComponent.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Gui.h"
#include "tests/components/ComponentFixture.h"

#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Quelmar::Components::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// Formats with the console's own template, so expectations follow a change to that text instead of
// breaking on it.
std::string Line(const char* color, const char* kind, const std::string& text) {
    return Engine::Format(DebugConsoleComponent::_baseLogStr, color, kind, text);
}

class DebugConsoleTest : public ComponentTest {
protected:
    DebugConsoleTest() { Engine::Canvas::SetScreenSize({1000.0f, 500.0f}); }
    // The screen size is static state that outlives the fixture; later tests would inherit 1000 by
    // 500 without this.
    ~DebugConsoleTest() override { Engine::Canvas::SetScreenSize({1920.0f, 1080.0f}); }

    void Touches(int count) {
        std::vector<Engine::Input::Finger> fingers;
        for (int i = 0; i < count; ++i) {
            // Finger ids run from 0, so asking for fewer touches than before lifts the highest ids
            // and keeps the rest down.
            fingers.push_back({i, {10.0f * static_cast<float>(i), 10.0f}});
        }
        player.GetInput().SetTouches(fingers);
        player.Step();
    }
    // The texts of the console's lines drawn by the last GUI pass (each line's runs joined).
    std::vector<std::string> DrawnLines() {
        std::vector<std::string> lines;
        for (const Engine::GuiDrawCommand& command : player.GetGui().Commands()) {
            if (command.kind == Engine::GuiCommandKind::Text) {
                std::string text;
                for (const Engine::GuiTextRun& run : command.runs) {
                    text += run.text;
                }
                lines.push_back(text);
            }
        }
        return lines;
    }
    // Any draw command counts, so this is meaningful only while nothing but the console draws in
    // the GUI.
    bool Shown() { return !player.GetGui().Commands().empty(); }

    void JoinConsole(const std::string& json) {
        Graph graph;
        graph.Component("DebugConsoleComponent", "console", json);
        Join(graph);
        graphs.push_back(std::move(graph));
    }

    std::vector<Graph> graphs;
};

struct TrimCase {
    int maxLogCount;
    bool lastAsFirst;
    std::vector<std::string> kept; // of the lines "0" .. "24"
};

TEST_F(DebugConsoleTest, KeepsTheNewestLinesUpToItsMaximum) {
    const TrimCase cases[] = {
        {3, true, {"24", "23", "22"}},
        {3, false, {"22", "23", "24"}},
        {1, true, {"24"}},
        {0, true, {"24"}}, // a maximum below one keeps one line
        {-4, false, {"24"}},
    };
    for (const TrimCase& c : cases) {
        DebugConsoleComponent console;
        console.MaxLogCount = c.maxLogCount;
        console.LastAsFirst = c.lastAsFirst;
        console.Constructor();
        for (int i = 0; i < 25; ++i) {
            Engine::Debug::Log(std::to_string(i));
        }
        std::vector<std::string> expected;
        for (const std::string& text : c.kept) {
            expected.push_back(Line("white", "Log", text));
        }
        EXPECT_EQ(console.Lines(), expected) << c.maxLogCount << " " << c.lastAsFirst;
    }
}

TEST_F(DebugConsoleTest, LinesCarryTheKindsColourAndOptionallyTheStackTrace) {
    DebugConsoleComponent plain;
    DebugConsoleComponent traced;
    traced.ShowStackTrace = true;
    traced.LastAsFirst = false;
    plain.Constructor();
    traced.Constructor();
    Engine::Debug::LogWarning("x");
    Engine::Debug::Write(Engine::LogType::Exception, "boom", "at Drive()");
    Engine::Debug::LogAssertion("a");
    Engine::Debug::LogError("e");
    EXPECT_THAT(plain.Lines(),
                ElementsAre(Line("red", "Error", "e"), Line("brown", "Assert", "a"),
                            Line("red", "Exception", "boom"), Line("yellow", "Warning", "x")));
    // With LastAsFirst off the oldest line comes first, so index 1 is the exception, which was
    // written second. The trace follows the message on a second line of the same entry.
    EXPECT_EQ(traced.Lines()[1],
              Line("red", "Exception", "boom") + "\n" +
                  "[<color=white><b>Stack</b></color>]: <color=grey>at Drive()</color>");
}

TEST_F(DebugConsoleTest, DisposalAndDestructionWithdrawTheSubscription) {
    DebugConsoleComponent console;
    console.Constructor();
    Engine::Debug::Log("before");
    console.Dispose();
    Engine::Debug::Log("after");
    EXPECT_THAT(console.Lines(), ElementsAre(Line("white", "Log", "before")));
    {
        DebugConsoleComponent gone;
        gone.Constructor();
    }
    Engine::Debug::Log("nobody listens"); // would reach a freed console if still subscribed

    DebugConsoleComponent off;
    off.State = false;
    off.Constructor();
    Engine::Debug::Log("ignored");
    EXPECT_TRUE(off.Lines().empty());
}

TEST_F(DebugConsoleTest, LinesFromTwoThreadsBothArriveWhole) {
    DebugConsoleComponent console;
    // Above the 200 lines the two threads write, so trimming cannot be mistaken for a lost line.
    console.MaxLogCount = 400;
    console.Constructor();
    auto writer = [](const char* name) {
        for (int i = 0; i < 100; ++i) {
            Engine::Debug::Log(std::string(name) + std::to_string(i));
        }
    };
    std::thread a(writer, "a");
    std::thread b(writer, "b");
    a.join();
    b.join();
    // Read only after both joins. The order between the threads is left open, so one line of each
    // is looked up instead of comparing the whole list.
    std::vector<std::string> lines = console.Lines();
    ASSERT_EQ(lines.size(), 200u);
    EXPECT_NE(std::find(lines.begin(), lines.end(), Line("white", "Log", "a99")), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), Line("white", "Log", "b0")), lines.end());
}

TEST_F(DebugConsoleTest, ThreeTouchesToggleTheConsoleOnlyWhenTheCountBecomesThree) {
    // Room for two of the three lines logged below, so "one" is missing from the drawn list.
    JoinConsole(R"({"MaxLogCount": 2})");
    Engine::Debug::Log("one");
    Engine::Debug::Log("two");
    Engine::Debug::Log("three");
    Touches(0);
    EXPECT_FALSE(Shown());
    Touches(3);
    EXPECT_TRUE(Shown());
    EXPECT_THAT(DrawnLines(), ElementsAre("[Log]: three", "[Log]: two"));
    Touches(3); // still three: no toggle
    EXPECT_TRUE(Shown());
    Touches(2); // the lifted finger is still reported, as ended, in this frame
    Touches(2);
    EXPECT_TRUE(Shown());
    // The count was two in the frame before, so this rise to three toggles again, this time to
    // hidden.
    Touches(3);
    EXPECT_FALSE(Shown());
    Touches(4);
    Touches(4);
    Touches(3); // the fourth finger lifts: the count falls back to three
    // The lifted finger is gone now: the count goes from four to three, and arriving from above
    // toggles just as arriving from below does.
    Touches(3);
    EXPECT_TRUE(Shown());
}

TEST_F(DebugConsoleTest, TheShownConsoleDrawsAnAreaOverThePartOfTheScreen) {
    JoinConsole(R"({"PartOfHeightScreen": 0.4})");
    Engine::Debug::LogWarning("low fuel");
    Touches(3);
    const std::vector<Engine::GuiDrawCommand>& commands = player.GetGui().Commands();
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].kind, Engine::GuiCommandKind::Box);
    // 0.4 of the 500 high screen is 200, and 500 - 200 = 300, so the box runs from 300 to 500 over
    // the full width.
    EXPECT_EQ(commands[0].rect, (Engine::Rect{0, 300, 1000, 200}));
    EXPECT_EQ(commands[1].kind, Engine::GuiCommandKind::PushClip);
    EXPECT_EQ(commands[2].kind, Engine::GuiCommandKind::Text);
    EXPECT_EQ(commands[2].style, "textarea");
    // The line is drawn as separate runs: the kind alone is yellow, while the brackets and the
    // message stay white.
    EXPECT_THAT(commands[2].runs,
                ElementsAre(Engine::GuiTextRun{"[", 14, Engine::Color::White},
                            Engine::GuiTextRun{"Warning", 14, Engine::Color(1, 1, 0), true},
                            Engine::GuiTextRun{"]: low fuel", 14, Engine::Color::White}));
    EXPECT_EQ(commands[3].kind, Engine::GuiCommandKind::PopClip);
}

TEST_F(DebugConsoleTest, AConsoleThatIsOffNeverShows) {
    JoinConsole(R"({"State": false})");
    Touches(3);
    EXPECT_FALSE(Shown());
}

} // namespace
} // namespace Quelmar::Components::Testing
