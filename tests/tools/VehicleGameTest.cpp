#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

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

TEST(VehicleGame, AMissingSceneOrBadArgumentsEndWithAFailure) {
    TestSupport::TempFolder temp;
    EXPECT_EQ(RunGame("--scene Nowhere --seconds 1", temp).exitCode, 1);
    EXPECT_EQ(RunGame("--seconds soon", temp).exitCode, 2);
    EXPECT_EQ(RunGame("--content " + temp.Path().string() + " --seconds 1", temp).exitCode, 1);
}

} // namespace
