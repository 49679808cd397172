/*
 * Writes lines through the engine's debug log and compares them with the bytes that the log
 * wrapper leaves in internal.log. The fixture points the persistent data path at a temporary
 * folder, and the tests walk the wrapper through its states: Initialize starts an empty file,
 * GetFile closes it and returns its content, Reinitialize starts afresh, and Dispose closes and
 * deletes it. Lines logged while no file is open are dropped.
 */
#include "app/Core/Log/LogWrapper.h"

#include "app/Core/Log/LogHostHelper.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Debug.h"
#include "engine/player/Player.h"
#include "engine/storage/PersistentData.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace GameApp {
namespace {

class LogWrapperTest : public ::testing::Test {
protected:
    // The members, `log` among them, are built before this body runs, so the path is in place only
    // from here on, in time for Initialize.
    LogWrapperTest() { Engine::PersistentData::SetPath(folder.Path()); }
    ~LogWrapperTest() override {
        // Runs while the path is still set and the folder still exists. Some tests have disposed
        // the wrapper already, so a second Dispose must do no harm.
        log.Dispose();
        Engine::PersistentData::SetPath({});
    }

    std::filesystem::path LogFile() const { return folder.Path() / "internal.log"; }

    std::string FileText() const {
        // Binary mode keeps line ends as written. The wrapper may still have the file open, so a
        // line has to reach the file as soon as it is logged. A missing file reads as an empty
        // string.
        std::ifstream in(LogFile(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static std::string Text(const std::optional<std::vector<std::uint8_t>>& bytes) {
        // The marker keeps an absent result apart from an empty file in a failed comparison.
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<null>");
    }

    TestSupport::TempFolder folder;
    Engine::LogCapture capture; // keeps the console quiet; the wrapper listens on its own
    LogWrapper log;
};

TEST_F(LogWrapperTest, WritesEveryKindButWarningsInItsOwnForm) {
    log.Initialize();
    Engine::Debug::Log("info line");
    Engine::Debug::LogWarning("warning line");
    Engine::Debug::LogError("error line");
    // Exceptions and asserts put the trace after the message and a colon, whereas the error with a
    // trace below is written as its message alone.
    Engine::Debug::Write(Engine::LogType::Exception, "boom", "at Frame()\nat Main()");
    Engine::Debug::Write(Engine::LogType::Assert, "assert", "at Check()");
    Engine::Debug::Write(Engine::LogType::Error, "with trace", "ignored trace");
    // An empty message still takes up a line of its own.
    Engine::Debug::Log("");
    Engine::Debug::Log("ünïcode");

    EXPECT_EQ(FileText(), "info line\n"
                          "error line\n"
                          "boom: at Frame()\nat Main()\n"
                          "assert: at Check()\n"
                          "with trace\n"
                          "\n"
                          "ünïcode\n");
}

TEST_F(LogWrapperTest, InitializeDeletesThePreviousRunsFileOnce) {
    {
        // The inner scope closes this stream before the wrapper touches the file.
        std::ofstream old(LogFile(), std::ios::binary);
        old << "previous run\n";
    }
    log.Initialize();
    EXPECT_EQ(FileText(), "");
    Engine::Debug::Log("first");
    log.Initialize(); // neither deletes nor listens twice
    Engine::Debug::Log("second");
    // A second deletion would have lost "first", and a second listener would have written "second"
    // twice.
    EXPECT_EQ(FileText(), "first\nsecond\n");
    EXPECT_EQ(log.LogPath(), LogFile());
}

TEST_F(LogWrapperTest, GetFileClosesAndReinitializeStartsAFreshFile) {
    log.Initialize();
    Engine::Debug::Log("a rather long line before the upload");
    EXPECT_EQ(Text(log.GetFile()), "a rather long line before the upload\n");
    EXPECT_FALSE(LogWrapper::IsFileOpen());

    Engine::Debug::Log("dropped while closed");
    log.Reinitialize();
    Engine::Debug::Log("after");
    // A reopening without truncation would leave the old tail behind "after\n".
    EXPECT_EQ(Text(log.GetFile()), "after\n");
}

TEST_F(LogWrapperTest, GetFileWithoutAFileWarnsAndGivesNothing) {
    EXPECT_FALSE(log.GetFile().has_value()); // never initialized
    log.Initialize();
    std::filesystem::remove(LogFile());
    // Leaves only the warnings of the next call to be counted.
    capture.Clear();
    EXPECT_FALSE(log.GetFile().has_value());
    ASSERT_EQ(capture.Texts(Engine::LogType::Warning).size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the error text after it open.
    EXPECT_EQ(capture.Texts(Engine::LogType::Warning)[0].rfind("[LogWrapper]: <GetFile> error ", 0),
              0u);
}

TEST_F(LogWrapperTest, AFolderThatCannotHoldTheFileIsWarnedAboutAndLinesAreDropped) {
    std::filesystem::create_directory(LogFile()); // a folder where the file should be
    // A folder with something in it cannot be removed by a plain remove, so the obstacle survives
    // the wrapper's attempt to clear the old file.
    std::filesystem::create_directory(LogFile() / "keep");
    log.Initialize();
    EXPECT_FALSE(LogWrapper::IsFileOpen());
    const auto warnings = capture.Texts(Engine::LogType::Warning);
    ASSERT_FALSE(warnings.empty());
    EXPECT_EQ(warnings.back().rfind("[LogWrapper]: <PrepareLogFile> error ", 0), 0u);
    Engine::Debug::Log("nowhere to go"); // must not crash
    std::filesystem::remove_all(LogFile());
}

TEST_F(LogWrapperTest, DisposeClosesAndDeletesTheFile) {
    log.Initialize();
    Engine::Debug::Log("line");
    log.Dispose();
    EXPECT_FALSE(std::filesystem::exists(LogFile()));
    EXPECT_FALSE(LogWrapper::IsFileOpen());
    Engine::Debug::Log("after dispose");
    EXPECT_FALSE(std::filesystem::exists(LogFile()));
}

TEST_F(LogWrapperTest, HostHelperStartsTheLogAtCreationAndDisposesItAtQuit) {
    Engine::Player player;
    // Set before the component is added, because the helper starts the log as soon as it is
    // created.
    LogHostHelper::SetServiceSource([this]() -> ILogWrapper* { return &log; });
    Engine::SceneObject& host = Engine::SceneObject::Create("log host");
    host.AddComponent<LogHostHelper>();
    Engine::Debug::Log("hosted");
    EXPECT_EQ(FileText(), "hosted\n");

    player.Quit();
    EXPECT_FALSE(std::filesystem::exists(LogFile()));
    // The source is static and its lambda holds this fixture, so it must not outlast the test.
    LogHostHelper::SetServiceSource({});
}

} // namespace
} // namespace GameApp
