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
    for (const char* line : {"[Quelmar]: logic loading time = ", "Truck faces 90 degrees",
                             "Clock: tick 3", "Inspector: the count is now 3",
                             "Foreman: three parts are in place", "[Player]: ran 240 frames"}) {
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
    }
    EXPECT_EQ(run.out.find("Error"), std::string::npos) << run.out;
}

TEST(VehicleGame, AMissingSceneOrBadArgumentsEndWithAFailure) {
    TestSupport::TempFolder temp;
    EXPECT_EQ(RunGame("--scene Nowhere --seconds 1", temp).exitCode, 1);
    EXPECT_EQ(RunGame("--seconds soon", temp).exitCode, 2);
    EXPECT_EQ(RunGame("--content " + temp.Path().string() + " --seconds 1", temp).exitCode, 1);
}

} // namespace
