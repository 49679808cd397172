#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The game is built into the same folder as this test program, its content beside that folder.
std::filesystem::path BinFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

struct GameRun {
    int exitCode;
    std::string out;
};

GameRun RunGame(const std::string& arguments, const TestSupport::TempFolder& temp) {
    std::filesystem::path out = temp.Path() / "out";
    std::string command = (BinFolder() / "vehicle-game").string() + " --data " +
                          (temp.Path() / "data").string() + " " + arguments + " >" + out.string() +
                          " 2>&1";
    int status = std::system(command.c_str());
    std::ifstream file(out);
    std::stringstream text;
    text << file.rdbuf();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

TEST(VehicleGame, TheDemoSceneRunsItsBehavioursAndItsStoredGraphAndExitsCleanly) {
    TestSupport::TempFolder temp;
    GameRun run = RunGame("--seconds 4", temp);
    EXPECT_EQ(run.exitCode, 0) << run.out;
    for (const char* line :
         {"[Quelmar]: logic loading time = ", "Truck faces 90 degrees", "Clock: tick 3",
          "[Demo]: the first wheel is on", "Inspector: the count is now 3",
          "Foreman: three parts are in place", "[Demo]: honk", "[Player]: ran 240 frames"}) {
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
    }
    EXPECT_EQ(run.out.find("Error"), std::string::npos) << run.out;
    // The switch sends its message at tick 3; the receiver's delay then lets the foreman speak
    // and the horn sound twice, in that order.
    std::size_t tick = run.out.find("Clock: tick 3");
    std::size_t foreman = run.out.find("Foreman: three parts are in place");
    std::size_t honk = run.out.find("[Demo]: honk");
    EXPECT_LT(tick, foreman);
    EXPECT_LT(foreman, honk);
    EXPECT_NE(run.out.find("[Demo]: honk", honk + 1), std::string::npos) << run.out;
}

TEST(VehicleGame, TheWorkshopGraphAnswersTheScriptedTouchWithSoundLanguageTweenAndEnd) {
    TestSupport::TempFolder temp;
    GameRun run = RunGame("--seconds 5", temp);
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(run.out.find("Error"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Warning"), std::string::npos) << run.out;
    // Each step follows the one before: touch, horn, language, text, tween, end. The label
    // changes inside the language switch; the sign reports it on its next frame.
    std::size_t at = 0;
    for (const char* line :
         {"[Script]: a finger touches the screen at (160, 120)",
          "[Workshop]: the sign is touched: sound the horn",
          "[Workshop]: the horn has sounded: switch the language",
          "Translator: the language becomes Deutsch",
          "[Workshop]: the sign changed its words: move it to the door",
          "Sign reads \"Werkstatt offen\"", "[Workshop]: the sign has arrived at the door",
          "Sign comes to rest at (-2.0, 2.0, 0.0)", "[Workshop]: the workshop scene is done",
          "[Player]: ran 300 frames"}) {
        std::size_t found = run.out.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << "\n" << run.out;
        at = found + 1;
    }
}

// Lines of `text`, without the empty one after the last newline.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::filesystem::path WriteAutoplay(const TestSupport::TempFolder& temp, const std::string& json) {
    std::filesystem::path file = temp.Path() / "steps.json";
    std::ofstream(file) << json;
    return file;
}

TEST(VehicleGame, TheDemoAutoplayFilePlaysTheDemoToItsEndAndTheRunEndsThere) {
    TestSupport::TempFolder temp;
    GameRun run = RunGame(
        "--autoplay " + (BinFolder().parent_path() / "content/autoplay/Demo.json").string(), temp);
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(run.out.find("Error"), std::string::npos) << run.out;
    std::size_t last = run.out.find("[Autoplay]: step 8 (wait) done");
    ASSERT_NE(last, std::string::npos) << run.out;
    // The truck goes at 4 s: the last step ends in that frame and the run with it.
    EXPECT_NE(run.out.find("Truck is destroyed"), std::string::npos);
    EXPECT_NE(run.out.find("[Player]: ran 242 frames", last), std::string::npos) << run.out;
}

TEST(VehicleGame, AnAutoplayStepThatTimesOutNamesTheStepAndWhatItWaitedForAndExitsWith2) {
    TestSupport::TempFolder temp;
    std::filesystem::path file = WriteAutoplay(temp, R"([
        {"wait": {"log": "Clock: tick 1"}},
        {"wait": {"log": "the truck flies away"}, "timeout": 0.5}
    ])");
    GameRun run = RunGame("--autoplay " + file.string(), temp);
    EXPECT_EQ(run.exitCode, 2) << run.out;
    EXPECT_NE(run.out.find("vehicle-game: " + file.string() +
                           ": step 2 (wait) timed out after 0.5 s waiting for log line \"the "
                           "truck flies away\""),
              std::string::npos)
        << run.out;
    // Tick 1 comes in frame 61; the wait sees it in the next and gives up 30 frames later.
    EXPECT_NE(run.out.find("[Player]: ran 92 frames"), std::string::npos) << run.out;
}

TEST(VehicleGame, ABadAutoplayFileIsRefusedWithOneLineNamingFileStepAndField) {
    TestSupport::TempFolder temp;
    const struct {
        const char* steps;
        const char* line; // after "vehicle-game: FILE: "
    } cases[] = {
        {R"([{"wait": {"log": 3}}])", "step 1: wait.log: expected a text, not an integer"},
        {R"([{"tap": "A"}, {"tap": "B", "timeout": "soon"}])",
         "step 2: timeout: expected a number, not a text"},
        {R"([{"wait": {"message": "Nope.Message"}}])",
         "step 1: wait.message: no bus message class \"Nope.Message\" can be followed"},
        {R"([{"tap": "A"}, {"jump": 1}])",
         "step 2: expected one of wait, tap, drag, hold, rub, key"},
        {R"([{"drag": "A", "to": {"x": 1}}])", "step 1: to.y: missing"},
        {R"([{"key": "home"}])", "step 1: key: the only key is \"back\""},
        {R"([{"tap": "A", "frames": 3}])", "step 1: frames: not a field of a tap step"},
        {R"([{"tap": "A", "timeout": 0}])", "step 1: timeout: expected seconds above 0"},
        {R"([{"hold": "A"}])", "step 1: until: missing (expected an object)"},
        {R"({"steps": []})", "expected a list of steps"},
    };
    for (const auto& c : cases) {
        std::filesystem::path file = WriteAutoplay(temp, c.steps);
        GameRun run = RunGame("--autoplay " + file.string(), temp);
        EXPECT_EQ(run.exitCode, 2) << c.steps;
        EXPECT_EQ(Lines(run.out),
                  std::vector<std::string>{"vehicle-game: " + file.string() + ": " + c.line})
            << c.steps;
    }
    GameRun broken = RunGame("--autoplay " + WriteAutoplay(temp, "[{").string(), temp);
    EXPECT_EQ(broken.exitCode, 2);
    EXPECT_EQ(Lines(broken.out).size(), 1u) << broken.out;
}

TEST(VehicleGame, TheMessageTracePrintsEachChosenMessageWithItsFields) {
    TestSupport::TempFolder temp;
    GameRun run = RunGame("--seconds 4 --trace-messages LogicMessage", temp);
    EXPECT_EQ(run.exitCode, 0) << run.out;
    const std::string line = "[Trace]: message Quelmar.Components.LogicMessage {\"MessageId\":1}";
    std::size_t traced = run.out.find(line);
    ASSERT_NE(traced, std::string::npos) << run.out;
    EXPECT_LT(run.out.find("Clock: tick 3"), traced) << "the switch sends it at tick 3";
    EXPECT_EQ(run.out.find(line, traced + 1), std::string::npos) << "one message, one line";

    GameRun unknown = RunGame("--seconds 1 --trace-messages LogicMessage,Nope", temp);
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(Lines(unknown.out),
              std::vector<std::string>{"vehicle-game: --trace-messages: no bus message class "
                                       "\"Nope\" can be followed"});
}

TEST(VehicleGame, TheUiTraceShowsLabelTextsAsTheyChangeAndSoundsAsTheyStart) {
    TestSupport::TempFolder temp;
    GameRun run = RunGame("--seconds 4 --trace-ui", temp);
    EXPECT_EQ(run.exitCode, 0) << run.out;
    std::size_t at = 0;
    for (const char* line : {"[Trace]: label Workshop/Sign reads \"Workshop open\"",
                             "[Workshop]: the sign is touched: sound the horn",
                             "[Trace]: sound Workshop/Horn starts Horn",
                             "[Trace]: label Workshop/Sign reads \"Werkstatt offen\""}) {
        std::size_t found = run.out.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << "\n" << run.out;
        at = found + 1;
    }
    EXPECT_EQ(run.out.find("[Trace]: label", at), std::string::npos) << "each text once";
}

TEST(VehicleGame, AMissingSceneOrBadArgumentsEndWithAFailure) {
    TestSupport::TempFolder temp;
    EXPECT_EQ(RunGame("--scene Nowhere --seconds 1", temp).exitCode, 1);
    EXPECT_EQ(RunGame("--seconds soon", temp).exitCode, 2);
    EXPECT_EQ(RunGame("--autoplay " + (temp.Path() / "none.json").string(), temp).exitCode, 2);
    EXPECT_EQ(RunGame("--content " + temp.Path().string() + " --seconds 1", temp).exitCode, 1);
}

} // namespace
