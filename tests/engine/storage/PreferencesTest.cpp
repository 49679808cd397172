/*
 * Checks a store of typed values by key that lives in memory and reaches a JSON file only on
 * `Save`. The file is read on first use: a damaged one is moved aside and the store starts empty,
 * while one that cannot be read at all stays in place and blocks saving. Saves go through a
 * temporary file and a rename, so an interrupted one leaves the old values and a leftover for the
 * next start to remove. The last test proves this by killing a saving child process many times. A
 * second `Preferences` object stands for a later run of the game throughout.
 */
#include "engine/storage/Preferences.h"

#include "engine/log/Debug.h"
#include "engine/storage/PersistentData.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <regex>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace Engine {
namespace {

namespace fs = std::filesystem;

class PreferencesTest : public ::testing::Test {
protected:
    // The path is set first, so that the shared instance made after the reset belongs to this
    // test's folder.
    void SetUp() override {
        PersistentData::SetPath(temp.Path());
        Preferences::ResetShared();
    }
    // The shared instance outlives the test, so its values are dropped before the path goes back
    // to the default.
    void TearDown() override {
        Preferences::ResetShared();
        PersistentData::SetPath({});
    }

    fs::path File() const { return temp.Path() / "preferences.json"; }
    // The moved-aside copies of damaged files, oldest first.
    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(temp.Path())) {
            if (entry.path().filename().string().starts_with("preferences.json.corrupt")) {
                found.push_back(entry.path());
            }
        }
        // Copies made within one second differ by a counter at the end, so the shorter name goes
        // first and names of equal length go by their text. That puts a name without a counter
        // before `-2`, and `-2` before `-10`, which plain text order would not.
        std::sort(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) {
            return a.string().size() != b.string().size() ? a.string().size() < b.string().size()
                                                          : a < b;
        });
        return found;
    }
    // Names in `folder` that a save in progress would leave.
    static std::vector<std::string> TemporaryFiles(const fs::path& folder) {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder)) {
            // Looks for the mark in the middle of the name, so it finds leftovers of any file in
            // the folder, not just of the preferences.
            if (entry.path().filename().string().find(".tmp-") != std::string::npos) {
                found.push_back(entry.path().filename().string());
            }
        }
        return found;
    }

    // Binary, so the bytes arrive unchanged; some cases are not text at all. What the file held
    // before is replaced.
    void WriteFile(const std::string& text) const {
        std::ofstream(File(), std::ios::binary) << text;
    }
    // A missing file reads as an empty string, so existence has to be checked separately where it
    // matters.
    std::string ReadFile(const fs::path& path) const {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    TestSupport::TempFolder temp;
};

TEST_F(PreferencesTest, ValuesReadBackByKeyAndMissingKeysGiveTheDefault) {
    Preferences prefs;
    prefs.SetString("UserId", "5f0c");
    prefs.SetInt("Launches", 3);
    prefs.SetFloat("Volume", 0.25f);
    EXPECT_EQ(prefs.GetString("UserId"), "5f0c");
    EXPECT_EQ(prefs.GetInt("Launches"), 3);
    EXPECT_EQ(prefs.GetFloat("Volume"), 0.25f);
    EXPECT_EQ(prefs.GetString("Missing", "fallback"), "fallback");
    EXPECT_EQ(prefs.GetString("Missing"), "");
    EXPECT_EQ(prefs.GetInt("Missing", -7), -7);
    EXPECT_EQ(prefs.GetFloat("Missing", 1.5f), 1.5f);
}

// A value is never converted on reading: the text "12" is no integer, and neither is the float
// 12.0.
TEST_F(PreferencesTest, AGetterOfAnotherTypeThanTheKeyHoldsGivesTheDefault) {
    Preferences prefs;
    prefs.SetString("text", "12");
    prefs.SetInt("int", 12);
    prefs.SetFloat("float", 12.0f);
    EXPECT_EQ(prefs.GetInt("text", -1), -1);
    EXPECT_EQ(prefs.GetFloat("text", -1.0f), -1.0f);
    EXPECT_EQ(prefs.GetString("int", "d"), "d");
    EXPECT_EQ(prefs.GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(prefs.GetString("float", "d"), "d");
    EXPECT_EQ(prefs.GetInt("float", -1), -1);
}

// A key holds one value whatever its type, so the integer must push out the text and not live
// beside it.
TEST_F(PreferencesTest, SettingAValueOfAnotherTypeReplacesTheOldOne) {
    Preferences prefs;
    prefs.SetString("key", "text");
    prefs.SetInt("key", 5);
    EXPECT_EQ(prefs.GetString("key", "gone"), "gone");
    EXPECT_EQ(prefs.GetInt("key"), 5);
    prefs.SetFloat("key", 2.5f);
    EXPECT_EQ(prefs.GetInt("key", -1), -1);
    EXPECT_EQ(prefs.GetFloat("key"), 2.5f);
}

TEST_F(PreferencesTest, HasKeyDeleteKeyAndDeleteAllCoverEveryType) {
    Preferences prefs;
    // These values equal the getters' usual defaults, so only `HasKey` can tell them from keys
    // that are not there.
    prefs.SetString("a", "");
    prefs.SetInt("b", 0);
    prefs.SetFloat("c", 0.0f);
    EXPECT_TRUE(prefs.HasKey("a"));
    EXPECT_TRUE(prefs.HasKey("b"));
    EXPECT_TRUE(prefs.HasKey("c"));
    EXPECT_FALSE(prefs.HasKey("d"));
    prefs.DeleteKey("b");
    // Deleting a key that does not exist does nothing.
    prefs.DeleteKey("d");
    EXPECT_FALSE(prefs.HasKey("b"));
    EXPECT_TRUE(prefs.HasKey("a"));
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_FALSE(prefs.HasKey("c"));
}

TEST_F(PreferencesTest, SavedValuesReadBackExactlyInANewInstance) {
    // The explicit 28 counts the bytes including the zero in the middle, at which a plain literal
    // would be cut off.
    const std::string awkwardText = std::string("quote \" back \\ line\nzero\0end", 28) +
                                    " \xD0\x9F\xD1\x80\xD0\xB8 \xF0\x9F\x9A\x97";
    // Values that are easily lost on the way through text: one with no exact binary form, a
    // negative zero, the smallest and largest magnitudes, and the infinities, for which JSON has
    // no number.
    const float floats[] = {0.1f,
                            -0.0f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    {
        Preferences prefs;
        prefs.SetString("awkward", awkwardText);
        prefs.SetString("", "empty key");
        prefs.SetString("\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87", "unicode key");
        prefs.SetInt("min", INT_MIN);
        prefs.SetInt("max", INT_MAX);
        for (std::size_t i = 0; i < std::size(floats); ++i) {
            prefs.SetFloat("float" + std::to_string(i), floats[i]);
        }
        prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        prefs.Save();
    }
    // Capturing starts before the load, which happens at the first getter below.
    LogCapture log;
    Preferences prefs;
    EXPECT_EQ(prefs.GetString("awkward"), awkwardText);
    EXPECT_EQ(prefs.GetString(""), "empty key");
    EXPECT_EQ(prefs.GetString("\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87"), "unicode key");
    EXPECT_EQ(prefs.GetInt("min"), INT_MIN);
    EXPECT_EQ(prefs.GetInt("max"), INT_MAX);
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        // 42 is not among the stored values, so a key that was lost cannot pass by way of the
        // default.
        const float read = prefs.GetFloat("float" + std::to_string(i), 42.0f);
        EXPECT_EQ(read, floats[i]) << i;
        // `-0.0f == 0.0f` is true, so the comparison above would not notice a lost sign.
        EXPECT_EQ(std::signbit(read), std::signbit(floats[i])) << i;
    }
    // NaN is not equal even to itself and needs its own check.
    EXPECT_TRUE(std::isnan(prefs.GetFloat("nan")));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PreferencesTest, TheFileIsOneJsonObjectThatKeepsIntsFloatsAndTextsApart) {
    Preferences prefs;
    prefs.SetInt("i", 1);
    prefs.SetFloat("f", 1.0f);
    prefs.SetString("s", "1");
    prefs.Save();
    const nlohmann::json file = nlohmann::json::parse(ReadFile(File()));
    EXPECT_EQ(file, nlohmann::json::parse(R"({"i": {"int": 1}, "f": {"float": 1.0},
                                              "s": {"string": "1"}})"));
    // The JSON library counts 1 and 1.0 as equal, so the comparison above does not show that the
    // float was written as one.
    EXPECT_TRUE(file["f"]["float"].is_number_float());
}

TEST_F(PreferencesTest, NothingReachesTheFileBeforeSave) {
    Preferences prefs;
    prefs.SetInt("a", 1);
    EXPECT_FALSE(fs::exists(File()));
    prefs.Save();
    // Neither this change nor the deletion is saved, so the new object below still reads 1.
    prefs.SetInt("a", 2);
    prefs.DeleteAll();
    EXPECT_EQ(Preferences().GetInt("a"), 1);
}

TEST_F(PreferencesTest, TheFileIsReadOnFirstUseNotAtConstruction) {
    // Made while there is no file yet. Reading in the constructor would miss the 7 written next.
    Preferences prefs;
    WriteFile(R"({"a": {"int": 7}})");
    EXPECT_EQ(prefs.GetInt("a"), 7);
    // Read once: a later change of the file is not seen.
    WriteFile(R"({"a": {"int": 8}})");
    EXPECT_EQ(prefs.GetInt("a"), 7);
}

TEST_F(PreferencesTest, SavingBeforeAnyReadKeepsTheStoredKeys) {
    WriteFile(R"({"kept": {"string": "yes"}})");
    {
        Preferences prefs;
        // Nothing has been read at this point, so `Save` has to load the file first, or it would
        // write an empty store over it.
        prefs.Save();
    }
    {
        Preferences prefs;
        // The same holds for a setter: the stored keys must be in memory before the new one is
        // saved with them.
        prefs.SetInt("added", 1);
        prefs.Save();
    }
    Preferences prefs;
    EXPECT_EQ(prefs.GetString("kept"), "yes");
    EXPECT_EQ(prefs.GetInt("added"), 1);
}

TEST_F(PreferencesTest, TheSharedInstanceRereadsTheFileAfterAReset) {
    Preferences::Shared().SetInt("a", 1);
    Preferences::Shared().Save();
    Preferences::Shared().SetInt("a", 2); // not saved
    // Throws away the unsaved 2, and the next use reads the saved 1 from the file.
    Preferences::ResetShared();
    EXPECT_EQ(Preferences::Shared().GetInt("a"), 1);

    // After a reset it follows the data folder.
    TestSupport::TempFolder other;
    PersistentData::SetPath(other.Path());
    Preferences::ResetShared();
    // The key was saved in the first folder, so finding it here would mean that the old file or
    // the old values were still in use.
    EXPECT_FALSE(Preferences::Shared().HasKey("a"));
    Preferences::Shared().SetInt("b", 3);
    Preferences::Shared().Save();
    EXPECT_TRUE(fs::exists(other.Path() / "preferences.json"));
}

TEST_F(PreferencesTest, AFileThatDoesNotParseIsMovedAsideAndThePreferencesStartEmpty) {
    // Deep enough that walking it recursively (to log an entry, say) would exhaust the stack.
    const std::string deep = "{\"a\": " + std::string(200000, '[') + std::string(200000, ']') + "}";
    // Two objects and 63 lists make 65 levels, one more than the 64 allowed.
    const std::string justTooDeep =
        "{\"a\": {\"string\": " + std::string(63, '[') + "\"x\"" + std::string(63, ']') + "}}";
    const std::string cases[] = {
        "",
        "not json",
        R"({"a": {"int": 1})",    // cut short
        R"([{"a": {"int": 1}}])", // not an object
        R"("text")",
        "{\"a\": {\"string\": \"\xC3\x28\"}}", // ill-formed UTF-8
        std::string("\x00\x01\x02\xFF", 4),
        deep,
        justTooDeep,
    };
    for (const std::string& text : cases) {
        // Cut to 40 characters, as the deepest case is 400,000 brackets long.
        SCOPED_TRACE(text.substr(0, 40));
        // Clears the copy left by the previous case, so that exactly one is expected below.
        for (const fs::path& old : AsideFiles()) {
            fs::remove(old);
        }
        WriteFile(text);
        LogCapture log;
        Preferences prefs;
        // This first use is what loads the file, logs the error and moves the file.
        EXPECT_FALSE(prefs.HasKey("a"));
        ASSERT_EQ(log.Texts(LogType::Error).size(), 1u);
        EXPECT_NE(log.Texts(LogType::Error)[0].find("preferences.json.corrupt"), std::string::npos);
        // Only the two nesting cases are longer than 100 characters, so the length picks out those
        // that must name the depth limit.
        if (text.size() > 100) {
            EXPECT_NE(log.Texts(LogType::Error)[0].find("nests deeper than 64 levels"),
                      std::string::npos)
                << log.Texts(LogType::Error)[0];
        }
        EXPECT_FALSE(fs::exists(File()));
        ASSERT_EQ(AsideFiles().size(), 1u);
        // The copy must match byte for byte, so that whatever was in the damaged file can still be
        // recovered.
        EXPECT_EQ(ReadFile(AsideFiles()[0]), text);

        // The next save writes a fresh file and leaves the moved copy alone.
        prefs.SetInt("b", 2);
        prefs.Save();
        EXPECT_EQ(Preferences().GetInt("b"), 2);
        EXPECT_EQ(ReadFile(AsideFiles()[0]), text);
        fs::remove(File());
    }
}

TEST_F(PreferencesTest, EachDamagedFileKeepsItsOwnTimestampedCopy) {
    const std::string first = R"({"Launches": {"int": 1}, "cut": )";
    const std::string second = "second damaged file";
    // The first file is already moved away when the second is written. A fixed name for the copies
    // would lose one of them.
    for (const std::string& text : {first, second}) {
        WriteFile(text);
        LogCapture log;
        EXPECT_FALSE(Preferences().HasKey("Launches"));
        EXPECT_EQ(log.Texts(LogType::Error).size(), 1u);
    }
    const std::vector<fs::path> copies = AsideFiles();
    ASSERT_EQ(copies.size(), 2u);
    // Both damaged within the same second here: the later copy takes a counter after the stamp.
    const std::regex stamped(R"(preferences\.json\.corrupt-\d{8}-\d{6}(-\d+)?)");
    for (const fs::path& copy : copies) {
        EXPECT_TRUE(std::regex_match(copy.filename().string(), stamped)) << copy;
    }
    // Relies on the order of `AsideFiles`, oldest first.
    EXPECT_EQ(ReadFile(copies[0]), first);
    EXPECT_EQ(ReadFile(copies[1]), second);
}

TEST_F(PreferencesTest, AFileThatCannotBeReadIsLeftIntactAndNeverSavedOver) {
    const std::string stored = R"({"Launches": {"int": 12}, "UserId": {"string": "5f0c"}})";
    // Root ignores file permissions, so the first case cannot be set up when running as root.
    const bool root = ::geteuid() == 0;
    // `Make` puts the obstacle in place. `Undo` first checks, where the obstacle replaced the
    // file, that it is still there, then leaves a readable file with the stored values.
    const struct {
        const char* Name;
        bool SkipAsRoot; // root reads the file anyway
        std::function<void()> Make;
        std::function<void()> Undo;
    } cases[] = {
        {"no read permission", true,
         [&] {
             WriteFile(stored);
             fs::permissions(File(), fs::perms::none);
         },
         [&] { fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write); }},
        // /proc/self/mem answers every read at offset 0 with EIO, for root too.
        {"an I/O error while reading", false, [&] { fs::create_symlink("/proc/self/mem", File()); },
         [&] {
             // A save that renamed its new file over this path would have replaced the link.
             ASSERT_EQ(fs::read_symlink(File()), "/proc/self/mem");
             fs::remove(File());
             WriteFile(stored);
         }},
        {"a folder in place of the file", false,
         [&] {
             fs::create_directory(File());
             std::ofstream(File() / "inside") << "kept";
         },
         [&] {
             // The folder must still be there with its content untouched.
             ASSERT_EQ(ReadFile(File() / "inside"), "kept");
             fs::remove_all(File());
             WriteFile(stored);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.SkipAsRoot && root) {
            continue;
        }
        c.Make();
        {
            LogCapture log;
            Preferences prefs;
            // The first use tries to load the file, and the keys it could not read count as
            // missing.
            EXPECT_FALSE(prefs.HasKey("Launches"));
            EXPECT_EQ(prefs.GetInt("Launches", 5), 5);
            const std::vector<std::string> errors = log.Texts(LogType::Error);
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find("not saved over"), std::string::npos) << errors[0];
            // Changes live in memory; saving them would replace keys this run never saw.
            prefs.SetInt("Added", 1);
            EXPECT_EQ(prefs.GetInt("Added"), 1);
            // A file that could not be read may still hold good values, so saving is refused. The
            // refusal is an exception and adds no second error line.
            EXPECT_THROW(prefs.Save(), fs::filesystem_error);
            EXPECT_EQ(log.Texts(LogType::Error).size(), 1u);
        }
        // Moving aside is for files that were read and found damaged; this one may be fine once
        // the obstacle is gone.
        EXPECT_TRUE(AsideFiles().empty());
        c.Undo();
        EXPECT_EQ(ReadFile(File()), stored);
        // With the obstacle gone, a new instance reads the old values as if nothing had happened.
        EXPECT_EQ(Preferences().GetInt("Launches"), 12);
        EXPECT_EQ(Preferences().GetString("UserId"), "5f0c");
        fs::remove(File());
    }
}

TEST_F(PreferencesTest, AnOversizedFileIsMovedAside) {
    {
        // The inner scope closes the stream, so the whole text is written out before it is read.
        // The 21 characters around the text take the file just past 16 MiB.
        std::ofstream file(File(), std::ios::binary);
        file << R"({"a": {"string": ")" << std::string(16 * 1024 * 1024, 'x') << "\"}}";
    }
    LogCapture log;
    EXPECT_FALSE(Preferences().HasKey("a"));
    EXPECT_EQ(log.Texts(LogType::Error).size(), 1u);
    ASSERT_EQ(AsideFiles().size(), 1u);
    // The JSON in it is well formed, so size is the only reason for moving it.
    EXPECT_TRUE(fs::is_regular_file(AsideFiles()[0]));
    EXPECT_FALSE(fs::exists(File()));
}

TEST_F(PreferencesTest, EntriesOfAnUnknownShapeAreLoggedAndSkippedWhileTheOthersLoad) {
    // `tooBig` and `tooSmall` are one step beyond the range of a 32-bit integer, and `1e300` is
    // far above the largest float. `alsoGood` shows that a whole number is accepted for a float,
    // while the reverse, `fractionAsInt`, is not.
    WriteFile(R"({
        "good": {"int": 1},
        "bare": 5,
        "noType": {},
        "twoTypes": {"int": 1, "float": 2.0},
        "unknownType": {"bool": true},
        "textAsInt": {"int": "1"},
        "fractionAsInt": {"int": 1.5},
        "tooBig": {"int": 2147483648},
        "tooSmall": {"int": -2147483649},
        "hugeUnsigned": {"int": 18446744073709551615},
        "floatOutOfRange": {"float": 1e300},
        "unknownFloatText": {"float": "nan"},
        "numberAsText": {"string": 5},
        "alsoGood": {"float": 3}
    })");
    LogCapture log;
    Preferences prefs;
    EXPECT_EQ(prefs.GetInt("good"), 1);
    EXPECT_EQ(prefs.GetFloat("alsoGood"), 3.0f);
    const char* skipped[] = {"bare",         "noType",          "twoTypes",         "unknownType",
                             "textAsInt",    "fractionAsInt",   "tooBig",           "tooSmall",
                             "hugeUnsigned", "floatOutOfRange", "unknownFloatText", "numberAsText"};
    for (const char* key : skipped) {
        EXPECT_FALSE(prefs.HasKey(key)) << key;
    }
    // One line for each skipped entry, and none for the two good ones.
    EXPECT_EQ(log.Texts(LogType::Error).size(), std::size(skipped));
    // Bad entries do not make the file damaged as a whole, so it is not moved aside.
    EXPECT_TRUE(fs::exists(File()));
}

TEST_F(PreferencesTest, IllFormedUtf8IsRefusedAtTheSetterAndNothingIsStored) {
    Preferences prefs;
    // The first is a lead byte without its continuation, and the last is a character cut off
    // halfway.
    const char* bad[] = {"\xC3\x28", "\xED\xA0\x80" /* surrogate */, "\xC0\xAF" /* overlong */,
                         "\xF0\x9F"};
    for (const char* text : bad) {
        // Each text is tried both as a value and as a key, since both end up in the file.
        EXPECT_THROW(prefs.SetString("key", text), std::invalid_argument);
        EXPECT_THROW(prefs.SetString(text, "value"), std::invalid_argument);
        EXPECT_THROW(prefs.SetInt(text, 1), std::invalid_argument);
        EXPECT_THROW(prefs.SetFloat(text, 1.0f), std::invalid_argument);
    }
    // A refused value must not leave its key behind either.
    EXPECT_FALSE(prefs.HasKey("key"));
    // U+FFFD written out is a character like any other.
    prefs.SetString("\xEF\xBF\xBD", "\xEF\xBF\xBD");
    EXPECT_EQ(prefs.GetString("\xEF\xBF\xBD"), "\xEF\xBF\xBD");
    prefs.Save();
}

TEST_F(PreferencesTest, AFailedSaveThrowsAndKeepsTheValuesForALaterSave) {
    Preferences prefs;
    prefs.SetInt("a", 1);
    // A file where the data folder should be: nothing can be written inside it.
    std::ofstream(temp.Path() / "blocked") << "x";
    PersistentData::SetPath(temp.Path() / "blocked");
    {
        LogCapture log; // the folder's own complaint
        // The exception must leave the values in memory, where the next lines look for them.
        EXPECT_THROW(prefs.Save(), fs::filesystem_error);
    }
    EXPECT_EQ(prefs.GetInt("a"), 1);
    PersistentData::SetPath(temp.Path());
    // The folder is looked up at each save, so the same object succeeds once the path is good
    // again.
    prefs.Save();
    EXPECT_EQ(Preferences().GetInt("a"), 1);
}

TEST_F(PreferencesTest, ASaveInterruptedBetweenWritingAndRenamingKeepsTheOldValues) {
    Preferences prefs;
    prefs.SetInt("Launches", 1);
    prefs.Save();

    // What a crash after the temporary file was written and flushed, before the rename, leaves:
    // the old file and a complete temporary file beside it holding the new values.
    Preferences newer("newer.json");
    // A second store under another file name produces a genuine, complete file, which the rename
    // below turns into the leftover.
    newer.SetInt("Launches", 2);
    newer.Save();
    fs::rename(temp.Path() / "newer.json", temp.Path() / "preferences.json.tmp-Ab12Cd");

    // It has the same beginning, but seven characters after `.tmp-` where the leftover above has
    // six, so it must not be taken for one.
    std::ofstream(temp.Path() / "preferences.json.tmp-notours") << "another program's";

    // Plays the next start: the shared instance is made anew and reads the file at its first use.
    Preferences::ResetShared();
    LogCapture log;
    EXPECT_EQ(Preferences::Shared().GetInt("Launches"), 1);
    // An interrupted save is no damage, so cleaning up after it is silent.
    EXPECT_TRUE(log.Texts().empty());
    // The start removed the interrupted save's leftover, and only that.
    EXPECT_EQ(TemporaryFiles(temp.Path()),
              std::vector<std::string>{"preferences.json.tmp-notours"});

    // The leftover does not stand in the way of the next save.
    Preferences::Shared().SetInt("Launches", 3);
    Preferences::Shared().Save();
    EXPECT_EQ(Preferences().GetInt("Launches"), 3);
}

// The states a saving child goes through: step k is known to the test by k alone.
std::string KillLoopPayload(int step) {
    // Large enough that a kill often lands between the temporary file and the rename.
    return std::string(8 * 1024, static_cast<char>('a' + step % 26)) + std::to_string(step);
}
// The number comes first on a line of its own, so the test can read the step and then rebuild the
// whole text to compare.
std::string KillLoopSlot(int step) {
    return std::to_string(step) + "\n" + KillLoopPayload(step);
}

// Saves steps 1, 2, ... after the stored one, in a loop, until it is killed. Never returns.
[[noreturn]] void SaveUntilKilled(int readyPipe) {
    // Every way out ends in `_exit`. The child is a copy of the test process, and returning would
    // run the rest of the tests and delete the temporary folder under the parent.
    try {
        Preferences prefs;
        // Continues from the step already in the file, so the numbers keep growing from one child
        // to the next.
        int step = prefs.GetInt("Step", 0);
        // Tells the parent that the stored state is loaded and the saving is about to begin.
        const char ready = 'r';
        if (::write(readyPipe, &ready, 1) != 1) {
            ::_exit(2);
        }
        for (;;) {
            ++step;
            // Step and payload go into one save, so a file in which they disagree would be a
            // mixture of two.
            prefs.SetInt("Step", step);
            prefs.SetString("Payload", KillLoopPayload(step));
            prefs.Save();
            // A second file with its own temporary file and rename. A kill can fall between the
            // two, so the slot may be a step behind.
            PersistentData::WriteAllText("Saves/slot.txt", KillLoopSlot(step));
        }
    } catch (...) {
        ::_exit(3);
    }
}

TEST_F(PreferencesTest,
       SavesKilledAtAnyMomentLeaveTheOldOrTheNewFileAndNoLeftoverAfterTheNextStart) {
    constexpr int KILLS = 200;
    // Made in advance because `TemporaryFiles` lists this folder even if the first child is killed
    // before it writes there.
    fs::create_directories(temp.Path() / "Saves");
    int lastStep = 0;
    // Followed apart from `lastStep`: after a kill between the two writes, the preferences may
    // hold step 5 and the slot still step 4.
    int lastSlot = 0;
    int advanced = 0;
    int leftovers = 0;
    std::uint32_t random = 12345; // fixed: a failure repeats
    for (int kill = 0; kill < KILLS; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            SaveUntilKilled(ready[1]);
        }
        ::close(ready[1]);
        char byte = 0;
        // If the child ends before it is ready, the read returns 0 and does not wait forever,
        // because the parent has closed its own writing end.
        const bool started = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        // Up to 8 ms into the loop (a save with its flushes takes about 2 ms here): none to several
        // saves done, and a kill at a varied point of one.
        random = random * 1664525u + 1013904223u;
        // The remainder gives a delay from 0 to 7,999 microseconds.
        std::this_thread::sleep_for(std::chrono::microseconds(random % 8000));
        ::kill(child, SIGKILL);
        int status = 0;
        // Once this returns the child is gone, so the files can no longer change while they are
        // examined.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Checked only after the child has been collected, so a failure leaves no process behind.
        ASSERT_TRUE(started);
        // Any other ending means that the child failed by itself: 2 if it could not report ready,
        // 3 if a save threw.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "exit " << status;

        // Has to be counted before the preferences are used below, since their first use removes
        // the leftovers. Adds 1 at most, even if both folders have one.
        leftovers +=
            !TemporaryFiles(temp.Path()).empty() || !TemporaryFiles(temp.Path() / "Saves").empty();

        // The next start: the file parses as one of the saved states, never an older one.
        LogCapture log;
        Preferences prefs;
        const int step = prefs.GetInt("Step", 0);
        EXPECT_GE(step, lastStep);
        // The payload must belong to the step in the same file: for step 27 that is 8,192 times
        // `b`, since 27 % 26 is 1, and then "27". At step 0 no save has gone through yet, so there
        // is no payload.
        EXPECT_EQ(prefs.GetString("Payload"), step == 0 ? "" : KillLoopPayload(step));
        EXPECT_TRUE(log.Texts().empty()) << log.Texts().front();
        advanced += step > lastStep;
        lastStep = step;

        if (PersistentData::Exists("Saves/slot.txt")) {
            const std::string slot = PersistentData::ReadAllText("Saves/slot.txt");
            // `atoi` stops at the newline after the number.
            const int slotStep = std::atoi(slot.c_str());
            EXPECT_GE(slotStep, lastSlot);
            // Compares the whole text, so a slot that was only partly written would fail even with
            // a good first line.
            EXPECT_EQ(slot, KillLoopSlot(slotStep));
            lastSlot = slotStep;
        }
        // The preferences clear up after themselves on loading, but for other files the caller has
        // to ask for it.
        PersistentData::RemoveInterruptedWrites("Saves/slot.txt");

        EXPECT_EQ(TemporaryFiles(temp.Path()), std::vector<std::string>{});
        EXPECT_EQ(TemporaryFiles(temp.Path() / "Saves"), std::vector<std::string>{});
        EXPECT_TRUE(AsideFiles().empty());
        // Later kills would build on files already known to be wrong, so the loop ends at the
        // first failure.
        if (HasFailure()) {
            break;
        }
    }
    // The loop proved something only if saves went through and kills cut some of them.
    EXPECT_GT(advanced, 0);
    // If no kill ever fell between writing and renaming, the checks for leftovers would have
    // passed without being tried.
    EXPECT_GT(leftovers, 0);
    std::printf("[ kill loop ] %d kills, %d advanced the file, %d left a temporary file, last step "
                "%d\n",
                KILLS, advanced, leftovers, lastStep);
}

} // namespace
} // namespace Engine
