/*
 * Runs SQLProvider against a real database file in a temporary folder. The fixture points the
 * persistent data path at that folder, and its helpers open the connection before an operation,
 * because a write closes it again. Texts are followed into the table and back, also through a
 * second provider, and then the order of calls, the file and the table are broken in turn to see
 * which error comes out.
 */
#include "app/Core/Storage/SQLProvider.h"

#include "app/Core/Utils/Path.h"
#include "engine/storage/PersistentData.h"
#include "engine/storage/SqliteError.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <stdexcept>

#include <gtest/gtest.h>

namespace {

using GameApp::SQLProvider;

class SQLProviderTest : public ::testing::Test {
protected:
    // The folder is a member, so it exists before this body runs, and it is still there when the
    // destructor resets the path.
    SQLProviderTest() { Engine::PersistentData::SetPath(_folder.Path()); }
    ~SQLProviderTest() override { Engine::PersistentData::SetPath({}); }

    // Spells the path out by hand, so that the first test can compare it with the one Path::Data
    // gives.
    std::filesystem::path DatabaseFile() const {
        return _folder.Path() / "GameDataStorage" / SQLProvider::DATABASE_NAME;
    }

    // Reads as the record layer does: open, then read.
    std::optional<std::string> Read(SQLProvider& provider, const std::string& key) {
        provider.OpenConnection();
        Engine::Task<std::optional<std::string>> read = provider.ReadData(key);
        return read.Result();
    }

    void Write(SQLProvider& provider, const std::string& key, const std::string& text) {
        provider.OpenConnection();
        provider.WriteData(key, text);
    }

    TestSupport::TempFolder _folder;
};

TEST_F(SQLProviderTest, TheFirstOpenMakesTheFolderTheFileAndTheTable) {
    SQLProvider provider;
    // Equality with a text holds only for an optional that has a value, so a key without a row is
    // not reported as nullopt.
    EXPECT_EQ(Read(provider, "GameStatistic"), "");
    EXPECT_TRUE(std::filesystem::exists(DatabaseFile()));
    EXPECT_EQ(DatabaseFile().parent_path(), Quelmar::Utils::Path::Data());
}

TEST_F(SQLProviderTest, TextsWithQuotesAndSqlKeywordsAreStoredAndReadBackUnchanged) {
    // The last text has a zero byte inside. Its length of 10 is given because the constructor
    // would otherwise stop at that byte and keep just "nul".
    const std::string texts[] = {
        R"({"CountryCode":"'; DROP TABLE DataStorage; --"})",
        "Robert'); DELETE FROM DataStorage WHERE ('1'='1",
        "\"double\" 'single' `back` \\ %_ \u00fc\u4e2d",
        std::string("nul\0inside", 10),
    };
    SQLProvider provider;
    for (const std::string& text : texts) {
        // The key carries both kinds of quotes too, so it is put to the same trial as the text.
        Write(provider, "Key '\" OR 1=1", text);
        EXPECT_EQ(Read(provider, "Key '\" OR 1=1"), text);
    }
    Write(provider, "Other", "kept");
    EXPECT_EQ(Read(provider, "Other"), "kept");
    // The loop wrote one row four times, so its last text remains, and writing the other key has
    // not touched it.
    EXPECT_EQ(Read(provider, "Key '\" OR 1=1"), texts[3]);
}

TEST_F(SQLProviderTest, AWriteReplacesTheRowAndSurvivesANewProvider) {
    {
        // The inner scope destroys this provider, so the later one can get the text only from the
        // file.
        SQLProvider provider;
        Write(provider, "GameAudioSetting", "one");
        Write(provider, "GameAudioSetting", "two");
    }
    SQLProvider later;
    EXPECT_EQ(Read(later, "GameAudioSetting"), "two");
    EXPECT_EQ(Read(later, "Missing"), "");
}

TEST_F(SQLProviderTest, WritingOrReadingWithoutAnOpenConnectionIsRefused) {
    SQLProvider provider;
    Write(provider, "A", "1"); // closes the connection
    EXPECT_THROW(provider.WriteData("A", "2"), std::logic_error);
    EXPECT_THROW(provider.ReadData("A").Result(), std::logic_error);
    // The refused write has left no trace: the value is still the first one.
    EXPECT_EQ(Read(provider, "A"), "1");
}

TEST_F(SQLProviderTest, AFileThatIsNoDatabaseFailsLoudlyInsteadOfReadingAsMissing) {
    // No provider has opened yet, so the folder must be made by hand before the file can be put
    // there.
    std::filesystem::create_directories(DatabaseFile().parent_path());
    std::ofstream(DatabaseFile()) << "this is not a database file, only some text in its place";
    SQLProvider provider;
    EXPECT_THROW(provider.OpenConnection(), Engine::SqliteError);
    // A logic_error rather than an SqliteError shows that the failed open left no connection to
    // write through.
    EXPECT_THROW(provider.WriteData("A", "1"), std::logic_error);
}

TEST_F(SQLProviderTest, AFailedWriteIsReportedAndTheReadOfABrokenTableFaults) {
    SQLProvider provider;
    Write(provider, "A", "1");
    {
        // Another program replaced the table by one the provider cannot use.
        Engine::SqliteDatabase database(DatabaseFile(),
                                        Engine::SqliteDatabase::OpenMode::ReadWrite);
        database.Execute("DROP TABLE DataStorage");
        database.Execute("CREATE TABLE DataStorage (Other TEXT)");
    }
    // Opening still succeeds, since a table of that name is there; its wrong columns come to light
    // at the write.
    provider.OpenConnection();
    EXPECT_THROW(provider.WriteData("A", "2"), Engine::SqliteError);
    provider.OpenConnection();
    // The error is kept in the task, so this call returns and the fault is examined afterwards.
    Engine::Task<std::optional<std::string>> read = provider.ReadData("A");
    EXPECT_TRUE(read.IsFaulted());
    EXPECT_THROW(read.Result(), Engine::SqliteError);
}

} // namespace
