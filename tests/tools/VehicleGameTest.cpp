#include "engine/assets/Texture2D.h"
#include "tests/support/TempFolder.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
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

// The demo scene (the build list starts with the main scene).
GameRun RunDemo(const std::string& arguments, const TestSupport::TempFolder& temp) {
    return RunGame("--scene Demo " + arguments, temp);
}

// Each of `lines` is found in `text` after the one before; fails at the first that is not.
void ExpectInOrder(const std::string& text, const std::vector<std::string>& lines) {
    std::size_t at = 0;
    for (const std::string& line : lines) {
        std::size_t found = text.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << "\n" << text;
        at = found + line.size();
    }
}

TEST(VehicleGame, TheDemoSceneRunsItsStoredGraphsUntouchedAndExitsCleanly) {
    TestSupport::TempFolder temp;
    GameRun run = RunDemo("--seconds 4", temp);
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(run.out.find("Error"), std::string::npos) << run.out;
    // Three ticks a second apart; the third sends the message whose receiver lets the foreman
    // speak and, half a second later, the horn sound twice.
    ExpectInOrder(run.out,
                  {"[Quelmar]: logic loading time = ",
                   "Foreman: the garage opens; the pieces wait on the floor", "Clock: tick",
                   "Clock: tick", "Clock: tick", "Foreman: three parts are in place",
                   "[Demo]: honk", "[Demo]: honk", "[Player]: ran 240 frames"});
    // Nobody touched the screen, so the workshop waits.
    EXPECT_EQ(run.out.find("[Workshop]"), std::string::npos) << run.out;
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

TEST(VehicleGame, TheWorkshopGraphAnswersATapWithSoundLanguageTweenAndEnd) {
    TestSupport::TempFolder temp;
    std::filesystem::path file = WriteAutoplay(temp, R"([
        {"wait": {"log": "Clock: tick"}},
        {"tap": {"x": 160, "y": 120}},
        {"wait": {"log": "[Workshop]: the workshop scene is done"}, "timeout": 3}
    ])");
    GameRun run = RunDemo("--autoplay " + file.string() + " --trace-ui", temp);
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(run.out.find("Error"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Warning"), std::string::npos) << run.out;
    // Each step follows the one before; the label changes inside the language switch and the
    // trace sees it after that frame.
    ExpectInOrder(run.out,
                  {"[Trace]: label Workshop/Sign reads \"Workshop open\"",
                   "[Workshop]: a finger touches the screen: sound the horn",
                   "[Trace]: sound Workshop/Horn starts Horn",
                   "[Workshop]: the horn has sounded: switch the language",
                   "Translator: the language becomes Deutsch",
                   "[Workshop]: the sign changed its words: move it to the door",
                   "[Trace]: label Workshop/Sign reads \"Werkstatt offen\"",
                   "[Workshop]: the sign has arrived at the door",
                   "[Workshop]: the workshop scene is done", "[Autoplay]: step 3 (wait) done"});
    EXPECT_EQ(run.out.find("reads \"Workshop open\"", run.out.find("Werkstatt")), std::string::npos)
        << "each text once";
}

TEST(VehicleGame, TheDemoAutoplayPlaysTheWorkshopThenTheShowcaseAndTheRunEndsWithItsLastStep) {
    TestSupport::TempFolder temp;
    GameRun run = RunDemo("--autoplay " +
                              (BinFolder().parent_path() / "content/autoplay/Demo.json").string() +
                              " --trace-ui --trace-messages LogicMessage",
                          temp);
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(run.out.find("Error"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Warning"), std::string::npos) << run.out;
    const std::string message = "[Trace]: message Quelmar.Components.LogicMessage ";
    // The finger presses the button; the showcase is built over frames, held at 0.9 until the
    // door's graph lets it in, and replaces the workshop.
    ExpectInOrder(run.out,
                  {"[Workshop]: the workshop scene is done", "[Demo]: honk",
                   "[Autoplay]: step 11 (tap) done", "[Demo]: the showcase button is pressed",
                   message + "{\"MessageId\":2}", "[Demo]: the showcase loads: 0.00",
                   "[Demo]: the showcase loads: 0.90", "[Demo]: the showcase is built: open it",
                   "[Showcase]: the curtain opens"});
    // The stage's timeline: its sound through its binding, then its banner.
    ExpectInOrder(run.out,
                  {"[Showcase]: the curtain opens", "[Trace]: sound Stage/Speaker starts Horn",
                   "[Trace]: label Stage/Banner reads \"Welcome to the showcase\""});
    // Each copy of the bundle's wheel rings its own bell and shows its own tag: the template's
    // bindings were remapped to the copies.
    for (const char* wheel : {"FrontWheel", "BackWheel"}) {
        ExpectInOrder(run.out,
                      {"[Showcase]: the curtain opens",
                       std::string("[Trace]: sound ") + wheel + "/Bell starts Bell",
                       std::string("[Trace]: label ") + wheel + "/Tag reads \"wheel ready\""});
    }
    ExpectInOrder(run.out,
                  {"[Showcase]: the truck honks as it rolls", "[Showcase]: the show is over",
                   "[Autoplay]: step 20 (wait) done", "[Player]: ran "});
    EXPECT_EQ(run.out.find("[Demo]", run.out.find("[Showcase]: the curtain opens")),
              std::string::npos)
        << "the workshop is gone";
}

TEST(VehicleGame, AnAutoplayStepThatTimesOutNamesTheStepAndWhatItWaitedForAndExitsWith2) {
    TestSupport::TempFolder temp;
    std::filesystem::path file = WriteAutoplay(temp, R"([
        {"wait": {"log": "Clock: tick"}},
        {"wait": {"log": "the truck flies away"}, "timeout": 0.5}
    ])");
    GameRun run = RunDemo("--autoplay " + file.string(), temp);
    EXPECT_EQ(run.exitCode, 2) << run.out;
    EXPECT_NE(run.out.find("vehicle-game: " + file.string() +
                           ": step 2 (wait) timed out after 0.5 s waiting for log line \"the "
                           "truck flies away\""),
              std::string::npos)
        << run.out;
    // The first tick comes in frame 61; the wait sees it in the next and gives up 30 frames later.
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
        GameRun run = RunDemo("--autoplay " + file.string(), temp);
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
    GameRun run = RunDemo("--seconds 4 --trace-messages LogicMessage", temp);
    EXPECT_EQ(run.exitCode, 0) << run.out;
    const std::string line = "[Trace]: message Quelmar.Components.LogicMessage {\"MessageId\":1}";
    std::size_t traced = run.out.find(line);
    ASSERT_NE(traced, std::string::npos) << run.out;
    EXPECT_LT(run.out.find("Foreman: three parts are in place"), traced)
        << "the graph sends it after the third tick";
    EXPECT_EQ(run.out.find(line, traced + 1), std::string::npos) << "one message, one line";

    GameRun unknown = RunDemo("--seconds 1 --trace-messages LogicMessage,Nope", temp);
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(Lines(unknown.out),
              std::vector<std::string>{"vehicle-game: --trace-messages: no bus message class "
                                       "\"Nope\" can be followed"});
}

TEST(VehicleGame, TheUiTraceShowsEachLabelOnceUntilItChanges) {
    TestSupport::TempFolder temp;
    GameRun run = RunDemo("--seconds 2 --trace-ui", temp);
    EXPECT_EQ(run.exitCode, 0) << run.out;
    for (const char* label :
         {"Workshop/Sign reads \"Workshop open\"", "Canvas/Fuel/Label reads \"Fuel\"",
          "Canvas/Speed/Label reads \"Speed\"", "Canvas/Showcase/Label reads \"Showcase\""}) {
        const std::string line = std::string("[Trace]: label ") + label;
        std::size_t found = run.out.find(line);
        ASSERT_NE(found, std::string::npos) << line << "\n" << run.out;
        EXPECT_EQ(run.out.find(line, found + 1), std::string::npos) << line;
    }
    EXPECT_EQ(run.out.find("[Trace]: sound"), std::string::npos) << "no touch, no horn";
}

// The picture in `file`, decoded; null when there is none.
std::unique_ptr<Engine::Texture2D> ReadPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return nullptr;
    }
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>()};
    return Engine::Texture2D::FromPng(file.filename().string(), bytes);
}

TEST(VehicleGame, AScreenshotAtAMomentIsOnePictureOfTheScreenSizeAskedFor) {
    TestSupport::TempFolder temp;
    std::filesystem::path file = temp.Path() / "shots/workshop.png";
    GameRun run =
        RunDemo("--seconds 1.5 --screenshot-at 0.5 " + file.string() + " --size 320x180", temp);
    EXPECT_EQ(run.exitCode, 0) << run.out;
    // The content's device settings ask for 1920x1080; the size given wins.
    std::unique_ptr<Engine::Texture2D> picture = ReadPng(file);
    ASSERT_NE(picture, nullptr) << run.out;
    EXPECT_EQ(picture->GetWidth(), 320);
    EXPECT_EQ(picture->GetHeight(), 180);
    ExpectInOrder(run.out,
                  {"Foreman: the garage opens", "[Screenshot]: " + file.string(), "Clock: tick"});
    EXPECT_EQ(run.out.find("[Screenshot]", run.out.find("[Screenshot]") + 1), std::string::npos)
        << "one picture";
}

TEST(VehicleGame, ScreenshotsEveryFewSecondsAreNumberedFramesOfTheDefaultScreenSize) {
    TestSupport::TempFolder temp;
    std::filesystem::path folder = temp.Path() / "frames";
    GameRun run =
        RunDemo("--seconds 2 --screenshot-every 0.5 --screenshots " + folder.string(), temp);
    EXPECT_EQ(run.exitCode, 0) << run.out;
    // At 0.5, 1, 1.5 and 2 s: the last frame of the run is the fourth.
    std::vector<std::string> lines;
    for (int n = 1; n <= 4; ++n) {
        std::filesystem::path file = folder / ("frame-000" + std::to_string(n) + ".png");
        lines.push_back("[Screenshot]: " + file.string());
        std::unique_ptr<Engine::Texture2D> picture = ReadPng(file);
        ASSERT_NE(picture, nullptr) << file << "\n" << run.out;
        EXPECT_EQ(picture->GetWidth(), 1280);
        EXPECT_EQ(picture->GetHeight(), 720);
    }
    ExpectInOrder(run.out, lines);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              4);
}

// A part of a picture, in pixels from the bottom left; negative ends mean the picture's edge.
struct Area {
    int fromX = 0;
    int toX = -1;
    int fromY = 0;
    int toY = -1;
};

// How many pixels of `area` of `picture` are near `colour` in each channel.
int CountNear(const Engine::Texture2D& picture, Engine::Color32 colour, Area area = {}) {
    constexpr int tolerance = 24;
    const int toX = area.toX < 0 ? picture.GetWidth() : area.toX;
    const int toY = area.toY < 0 ? picture.GetHeight() : area.toY;
    int count = 0;
    for (int y = area.fromY; y < toY; ++y) {
        for (int x = area.fromX; x < toX; ++x) {
            Engine::Color32 c = picture.GetPixel(x, y);
            if (std::abs(c.r - colour.r) <= tolerance && std::abs(c.g - colour.g) <= tolerance &&
                std::abs(c.b - colour.b) <= tolerance) {
                ++count;
            }
        }
    }
    return count;
}

std::string MainAutoplay() {
    return (BinFolder().parent_path() / "content/autoplay/Main.json").string();
}

TEST(VehicleGame, TheMainSceneStartsUpThroughTheLoadingScreenAndTheCatalogueToTheMainScreen) {
    TestSupport::TempFolder temp;
    std::filesystem::path shots = temp.Path() / "shots";
    GameRun run = RunGame("--autoplay " + MainAutoplay() +
                              " --trace-ui --size 320x180 --trace-messages "
                              "GameApp.Messages.Launch,GameApp.Messages.GUI.ShowMainScreen"
                              " --screenshot-at 0.4 " +
                              (shots / "maker.png").string() + " --screenshot-at 1.1 " +
                              (shots / "hero.png").string() + " --screenshot-at 1.8 " +
                              (shots / "loading.png").string(),
                          temp);
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(run.out.find("Error"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Warning"), std::string::npos) << run.out;
    // A fresh install: no language yet, so the language window comes before the loading screen.
    ExpectInOrder(
        run.out,
        {"[Player]: loading scene Main", "[GameApp]: start",
         "[Demo]: the language window closes at once",
         "[Trace]: message GameApp.Messages.GUI.ShowLoadingScreen",
         "[Trace]: sound Audio/Laugh starts Laugh", "[ExternalResources]: initialization complete",
         "[Trace]: message GameApp.Messages.Launch {}", "[App]: Launch (all subsystem prepared)",
         "reads \"Looking for new vehicles...\"", "[empty = False, fromCache = False]",
         "[Platfrom]: updated", "[PlatformControllerComponent]: DownloadStartingData [2/2]",
         "reads \"Unpacking the toy box...\"", "reads \"Loading 100 %\"",
         "[Platfrom]: starting data was load",
         "[Trace]: message GameApp.Messages.GUI.ShowMainScreen "
         "{\"CallSource\":2}"});
    // Each stage shows its own art: the maker's yellow gear, the hero's orange head, the game's
    // red logo above the bar's dark track. (How far the bar has filled depends on how fast the
    // files arrive; the loading screen's own tests draw it at a known progress.)
    const Engine::Color32 gear(255, 214, 10, 255);
    const Engine::Color32 head(255, 149, 0, 255);
    const Engine::Color32 logo(255, 59, 48, 255);
    const Engine::Color32 track(27, 58, 107, 255);
    std::unique_ptr<Engine::Texture2D> maker = ReadPng(shots / "maker.png");
    std::unique_ptr<Engine::Texture2D> hero = ReadPng(shots / "hero.png");
    std::unique_ptr<Engine::Texture2D> loading = ReadPng(shots / "loading.png");
    ASSERT_TRUE(maker && hero && loading) << run.out;
    EXPECT_GT(CountNear(*maker, gear), 500);
    EXPECT_EQ(CountNear(*maker, head), 0);
    EXPECT_GT(CountNear(*hero, head), 300);
    EXPECT_LT(CountNear(*hero, gear), CountNear(*maker, gear) / 4) << "the gear is gone";
    const int half = loading->GetHeight() / 2;
    EXPECT_GT(CountNear(*loading, logo, {0, -1, half, -1}), 200);
    EXPECT_GT(CountNear(*loading, track, {0, -1, 0, half}), 300);
    EXPECT_EQ(CountNear(*loading, head), 0) << "the hero's stage has gone";

    // The same player starts again: the language is known and the launch is the second.
    GameRun second = RunGame("--autoplay " + MainAutoplay(), temp);
    EXPECT_EQ(second.exitCode, 0) << second.out;
    EXPECT_EQ(second.out.find("language window"), std::string::npos) << second.out;
    // The catalogue and the starting content come from the cache this time.
    ExpectInOrder(second.out, {"[GameApp]: start", "[App]: Launch (all subsystem prepared)",
                               "[empty = False, fromCache = True]",
                               "[PlatformControllerComponent]: DownloadStartingData [0/2]",
                               "[Platfrom]: starting data was load"});
    std::ifstream saved(temp.Path() / "data/preferences.json");
    std::stringstream text;
    text << saved.rdbuf();
    // The record is a JSON text inside the preferences file, so its quotes are escaped.
    EXPECT_NE(text.str().find(R"(\"AppLaunchCount\":2)"), std::string::npos) << text.str();
}

TEST(VehicleGame, BadScreenSizesAndScreenshotArgumentsAreRefusedWithOneLine) {
    TestSupport::TempFolder temp;
    const char* const cases[] = {
        "--size 0x180",
        "--size 320",
        "--size 320x",
        "--size x180",
        "--size 9000x180",
        "--size 320x180x2",
        "--size wide",
        "--screenshot-at -1 a.png",
        "--screenshot-at soon a.png",
        "--screenshot-at nan a.png",
        "--screenshot-at 1",
        "--screenshot-every 0 --screenshots frames",
        "--screenshot-every 1",
        "--screenshots frames",
    };
    for (const char* arguments : cases) {
        GameRun run = RunDemo(std::string("--seconds 1 ") + arguments, temp);
        EXPECT_EQ(run.exitCode, 2) << arguments;
        EXPECT_EQ(Lines(run.out).size(), 1u) << arguments << "\n" << run.out;
    }
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "a.png"));
}

TEST(VehicleGame, AMissingSceneOrBadArgumentsEndWithAFailure) {
    TestSupport::TempFolder temp;
    EXPECT_EQ(RunGame("--scene Nowhere --seconds 1", temp).exitCode, 1);
    EXPECT_EQ(RunGame("--seconds soon", temp).exitCode, 2);
    EXPECT_EQ(RunGame("--autoplay " + (temp.Path() / "none.json").string(), temp).exitCode, 2);
    EXPECT_EQ(RunGame("--content " + temp.Path().string() + " --seconds 1", temp).exitCode, 1);
}

} // namespace
