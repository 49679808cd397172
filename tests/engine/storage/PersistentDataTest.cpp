/*
 * Checks the folder where the game keeps its files: how it is chosen and created, how files in it
 * are written, read and deleted by name, and which names are refused. The fixture points the
 * process-wide path at a `data` folder inside a temporary one, which leaves room beside it for
 * files that must stay out of reach. Names that leave the folder give `invalid_argument`, while
 * trouble with the file system gives `filesystem_error`. The tests for the default folder change
 * environment variables and restore them through a scope guard.
 */
#include "engine/storage/PersistentData.h"

#include "engine/log/Debug.h"
#include "tests/support/TempFolder.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

namespace Engine {
namespace {

namespace fs = std::filesystem;

/// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // A null `value` removes the variable for the duration of the scope.
    ScopedEnv(const char* name, const char* value)
        : _name(name) {
        if (const char* old = std::getenv(name)) {
            // Copied, because the text `getenv` points at may change with the `setenv` below.
            _old = old;
        }
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (_old) {
            setenv(_name, _old->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }
    // A copy would put the old value back a second time, possibly in the middle of another scope.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name has to outlive this object; the tests pass literals.
    const char* _name;
    std::optional<std::string> _old;
};

class PersistentDataTest : public ::testing::Test {
protected:
    void SetUp() override { PersistentData::SetPath(temp.Path() / "data"); }
    // An empty path brings back the default folder, so later tests do not use the deleted
    // temporary one.
    void TearDown() override { PersistentData::SetPath({}); }

    TestSupport::TempFolder temp;
};

TEST_F(PersistentDataTest, PathIsCreatedOnFirstUse) {
    EXPECT_FALSE(fs::exists(temp.Path() / "data"));
    EXPECT_EQ(PersistentData::Path(), temp.Path() / "data");
    EXPECT_TRUE(fs::is_directory(temp.Path() / "data"));
}

TEST_F(PersistentDataTest, WrittenTextReadsBackAndReplacesTheOldContent) {
    PersistentData::WriteAllText("internal.log", "first\n");
    EXPECT_EQ(PersistentData::ReadAllText("internal.log"), "first\n");
    // The length is given because a plain literal would end at the zero byte. It also shows that a
    // shorter text leaves nothing of the longer one before it.
    PersistentData::WriteAllText("internal.log", std::string("a\0b", 3));
    EXPECT_EQ(PersistentData::ReadAllText("internal.log"), std::string("a\0b", 3));
    PersistentData::WriteAllText("internal.log", "");
    EXPECT_EQ(PersistentData::ReadAllText("internal.log"), "");
}

TEST_F(PersistentDataTest, WritingLeavesNoTemporaryFileBehind) {
    PersistentData::WriteAllText("prefs.json", "{}");
    PersistentData::WriteAllText("prefs.json", "{\"a\":1}");
    int entries = 0;
    // Counts whatever lies in the folder, so a leftover under any name would be noticed.
    for (const auto& entry : fs::directory_iterator(PersistentData::Path())) {
        EXPECT_EQ(entry.path().filename(), "prefs.json");
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST_F(PersistentDataTest, NamesMayReachIntoSubFoldersWhichWritingCreates) {
    PersistentData::WriteAllText("Cache/media/a.text", "x");
    EXPECT_TRUE(fs::is_regular_file(temp.Path() / "data" / "Cache" / "media" / "a.text"));
    EXPECT_TRUE(PersistentData::Exists("Cache/media/a.text"));
    EXPECT_TRUE(PersistentData::Exists("Cache"));
    // `..b` is an ordinary name that merely begins with two dots, and the result is joined without
    // being normalised.
    EXPECT_EQ(PersistentData::Resolve("./Cache/..b"), temp.Path() / "data" / "./Cache/..b");
}

TEST_F(PersistentDataTest, ExistsAndDeleteReportWhetherThereWasAFile) {
    EXPECT_FALSE(PersistentData::Exists("gone.txt"));
    EXPECT_FALSE(PersistentData::Delete("gone.txt"));
    PersistentData::WriteAllText("gone.txt", "x");
    EXPECT_TRUE(PersistentData::Exists("gone.txt"));
    EXPECT_TRUE(PersistentData::Delete("gone.txt"));
    EXPECT_FALSE(PersistentData::Exists("gone.txt"));
}

TEST_F(PersistentDataTest, ReadingAMissingFileOrAFolderThrows) {
    EXPECT_THROW(PersistentData::ReadAllText("missing.txt"), fs::filesystem_error);
    PersistentData::WriteAllText("folder/file", "x");
    EXPECT_THROW(PersistentData::ReadAllText("folder"), fs::filesystem_error);
    // Deleting is for files: a folder gives an error, not a false result.
    EXPECT_THROW(PersistentData::Delete("folder"), fs::filesystem_error);
}

TEST_F(PersistentDataTest, AnIoErrorWhileReadingThrowsWithTheSystemsCodeNotAShortText) {
    // /proc/self/mem is a file that answers a read at offset 0 with EIO, for root too.
    fs::create_symlink("/proc/self/mem", PersistentData::Path() / "broken");
    // Written as a `try` because the error code has to be compared too, which `EXPECT_THROW`
    // cannot do.
    try {
        (void)PersistentData::ReadAllText("broken");
        ADD_FAILURE() << "read without an error";
    } catch (const fs::filesystem_error& error) {
        EXPECT_EQ(error.code(), std::error_code(EIO, std::generic_category()));
    }
}

TEST_F(PersistentDataTest, ReadingDropsAUtf8ByteOrderMark) {
    // `Path()` creates the folder, which a plain `ofstream` would not do.
    std::ofstream(PersistentData::Path() / "bom.txt", std::ios::binary) << "\xEF\xBB\xBFtext";
    EXPECT_EQ(PersistentData::ReadAllText("bom.txt"), "text");
}

TEST_F(PersistentDataTest, NamesThatLeaveTheFolderAreRefused) {
    // The target really exists, so a name that slipped through would read or overwrite it and not
    // just fail as missing.
    std::ofstream(temp.Path() / "outside.txt") << "secret";
    // A name is followed step by step: `a/../..` goes one down, one up and one up again, ending
    // above the folder. `a/..` ends at the folder itself, which is no file name either.
    const char* cases[] = {"",
                           "/etc/passwd",
                           "..",
                           "../outside.txt",
                           "a/../..",
                           "a/../../outside.txt",
                           "./../outside.txt",
                           "a/.."};
    for (const char* name : cases) {
        EXPECT_THROW(PersistentData::ReadAllText(name), std::invalid_argument) << name;
        EXPECT_THROW(PersistentData::WriteAllText(name, "x"), std::invalid_argument) << name;
        EXPECT_THROW(PersistentData::Exists(name), std::invalid_argument) << name;
        EXPECT_THROW(PersistentData::Delete(name), std::invalid_argument) << name;
    }
    // The refused writes must not have touched the file before they threw.
    std::ifstream outside(temp.Path() / "outside.txt");
    std::string content;
    outside >> content;
    EXPECT_EQ(content, "secret");
}

TEST_F(PersistentDataTest, AFolderThatCannotBeMadeIsLoggedOnceAndWritesThrow) {
    std::ofstream(temp.Path() / "file") << "x";
    // No folder can be created below a regular file, so every attempt to make `data` fails.
    PersistentData::SetPath(temp.Path() / "file" / "data");
    LogCapture log;
    // Asked twice on purpose: both calls meet the same failure, but only one error may be logged.
    PersistentData::Path();
    PersistentData::Path();
    EXPECT_EQ(log.Texts(LogType::Error).size(), 1u);
    EXPECT_THROW(PersistentData::WriteAllText("a.txt", "x"), fs::filesystem_error);
}

TEST_F(PersistentDataTest, AnEmptyPathReturnsToTheDefaultFolder) {
    // Set before the path is emptied, so that the default folder falls inside the temporary one
    // and not in the user's own data.
    ScopedEnv dataHome("XDG_DATA_HOME", temp.Path().c_str());
    PersistentData::SetPath({});
    EXPECT_EQ(PersistentData::Path(), temp.Path() / "vehicle-game");
    EXPECT_TRUE(fs::is_directory(temp.Path() / "vehicle-game"));
}

// Needs no fixture, since only the computed paths are compared. The blocks go down the order of
// preference, each taking away the choice before it.
TEST(PersistentData, DefaultPathFollowsTheDataHomeThenHomeThenTheTemporaryFolder) {
    {
        ScopedEnv dataHome("XDG_DATA_HOME", "/data/home");
        ScopedEnv home("HOME", "/home/player");
        EXPECT_EQ(PersistentData::DefaultPath(), fs::path("/data/home/vehicle-game"));
    }
    {
        // A relative data home is not valid and is ignored.
        ScopedEnv dataHome("XDG_DATA_HOME", "relative");
        ScopedEnv home("HOME", "/home/player");
        EXPECT_EQ(PersistentData::DefaultPath(),
                  fs::path("/home/player/.local/share/vehicle-game"));
    }
    {
        ScopedEnv dataHome("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", nullptr);
        // The system's temporary folder differs between machines, so the expected path is asked
        // for in the same way.
        EXPECT_EQ(PersistentData::DefaultPath(), fs::temp_directory_path() / "vehicle-game");
    }
}

} // namespace
} // namespace Engine
