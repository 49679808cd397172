#include "engine/storage/SqliteDatabase.h"

#include "engine/storage/SqliteError.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace Engine {
namespace {

namespace fs = std::filesystem;

// The statements of a record store: one row per record identifier.
constexpr const char* CREATE_TABLE =
    "CREATE TABLE IF NOT EXISTS DataStorage (DataType TEXT PRIMARY KEY NOT NULL, Data TEXT)";
constexpr const char* WRITE_ROW = "INSERT INTO DataStorage (DataType, Data) VALUES (?, ?) "
                                  "ON CONFLICT (DataType) DO UPDATE SET Data = excluded.Data";
constexpr const char* READ_ROW = "SELECT Data FROM DataStorage WHERE DataType = ?";

class SqliteDatabaseTest : public ::testing::Test {
protected:
    fs::path File() const { return temp.Path() / "GameDataStorage.db"; }

    SqliteDatabase Create() const {
        SqliteDatabase db(File(), SqliteDatabase::OpenMode::ReadWriteCreate);
        db.Execute(CREATE_TABLE);
        return db;
    }

    static std::optional<std::string> Read(SqliteDatabase& db, std::string_view key) {
        const std::vector<SqliteRow> rows = db.Query(READ_ROW, {key});
        if (rows.empty()) {
            return std::nullopt;
        }
        EXPECT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].size(), 1u);
        return rows[0][0];
    }

    TestSupport::TempFolder temp;
};

TEST_F(SqliteDatabaseTest, RecordsAreStoredReplacedAndReadBackByKeyAcrossConnections) {
    {
        SqliteDatabase db = Create();
        db.Execute(WRITE_ROW, {"GameAppSave", "{\"Level\":1}"});
        db.Execute(WRITE_ROW, {"GameAudioSetting", "{\"Music\":true}"});
        db.Execute(WRITE_ROW, {"GameAppSave", "{\"Level\":2}"});
        db.Close();
    }
    EXPECT_TRUE(fs::exists(File()));
    SqliteDatabase db(File(), SqliteDatabase::OpenMode::ReadWrite);
    db.Execute(CREATE_TABLE); // an existing table is kept
    EXPECT_EQ(Read(db, "GameAppSave"), "{\"Level\":2}");
    EXPECT_EQ(Read(db, "GameAudioSetting"), "{\"Music\":true}");
    EXPECT_EQ(Read(db, "Missing"), std::nullopt);
    EXPECT_EQ(db.Query("SELECT COUNT(*) FROM DataStorage")[0][0], "2");
}

TEST_F(SqliteDatabaseTest, BoundValuesAreDataAndNeverSql) {
    SqliteDatabase db = Create();
    const std::string hostile[] = {
        "x'); DROP TABLE DataStorage; --",
        "' OR '1'='1",
        "?",
        std::string("zero\0byte", 9),
        "",
        "\xD0\x9F\xD1\x80\xD0\xB8 \xF0\x9F\x9A\x97",
    };
    for (const std::string& text : hostile) {
        db.Execute(WRITE_ROW, {text, text});
    }
    for (const std::string& text : hostile) {
        EXPECT_EQ(Read(db, text), text);
    }
    EXPECT_EQ(db.Query("SELECT COUNT(*) FROM DataStorage")[0][0],
              std::to_string(std::size(hostile)));
}

TEST_F(SqliteDatabaseTest, ColumnsComeBackAsTextWithNullAsNothing) {
    SqliteDatabase db = Create();
    const std::vector<SqliteRow> rows =
        db.Query("SELECT ?, ?, NULL, '', 2.5, ? || 'b'",
                 {std::int64_t{-9007199254740993}, "text", std::string_view("a")});
    ASSERT_EQ(rows.size(), 1u);
    const SqliteRow expected = {"-9007199254740993", "text", std::nullopt, "", "2.5", "ab"};
    EXPECT_EQ(rows[0], expected);
    EXPECT_TRUE(db.Query(READ_ROW, {"none"}).empty());
}

TEST_F(SqliteDatabaseTest, MisusesAndSqliteFailuresThrowWithAClearMessage) {
    SqliteDatabase db = Create();
    db.Execute(WRITE_ROW, {"key", "value"});
    const struct {
        const char* sql;
        std::vector<std::string> parameters;
        const char* message;
    } cases[] = {
        {"", {}, "holds no statement"},
        {" ; -- only a comment", {}, "holds no statement"},
        {"SELEC 1", {}, "syntax error"},
        {"SELECT * FROM Missing", {}, "no such table: Missing"},
        {READ_ROW, {}, "1 placeholders but 0 parameters"},
        {READ_ROW, {"a", "b"}, "1 placeholders but 2 parameters"},
        {"SELECT 1; DELETE FROM DataStorage", {}, "more than one statement"},
        {"SELECT 1; garbage", {}, "more than one statement"},
        {"INSERT INTO DataStorage (DataType, Data) VALUES ('key', 'again')", {}, "UNIQUE"},
    };
    for (const auto& c : cases) {
        try {
            if (c.parameters.size() == 2) {
                db.Query(c.sql, {c.parameters[0], c.parameters[1]});
            } else {
                db.Query(c.sql);
            }
            ADD_FAILURE() << "no error for " << c.sql;
        } catch (const SqliteError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << c.sql << ": " << error.what();
        }
    }
    // The refused second statement did not run.
    EXPECT_EQ(Read(db, "key"), "value");
}

TEST_F(SqliteDatabaseTest, AConstraintFailureCarriesSqlitesExtendedCode) {
    SqliteDatabase db = Create();
    db.Execute("INSERT INTO DataStorage (DataType, Data) VALUES (?, ?)", {"key", "one"});
    try {
        db.Execute("INSERT INTO DataStorage (DataType, Data) VALUES (?, ?)", {"key", "two"});
        FAIL() << "no error";
    } catch (const SqliteError& error) {
        EXPECT_EQ(error.Code(), SQLITE_CONSTRAINT_PRIMARYKEY);
    }
}

TEST_F(SqliteDatabaseTest, OpeningWithoutCreateNeedsAnExistingFile) {
    EXPECT_THROW(SqliteDatabase(File(), SqliteDatabase::OpenMode::ReadWrite), SqliteError);
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_THROW(SqliteDatabase(temp.Path() / "missing" / "GameDataStorage.db",
                                SqliteDatabase::OpenMode::ReadWriteCreate),
                 SqliteError);
}

TEST_F(SqliteDatabaseTest, AFileThatIsNotADatabaseFailsOnFirstUseWithoutHarm) {
    std::ofstream(File(), std::ios::binary) << std::string(4096, 'x');
    SqliteDatabase db(File(), SqliteDatabase::OpenMode::ReadWrite);
    try {
        db.Execute(CREATE_TABLE);
        FAIL() << "no error";
    } catch (const SqliteError& error) {
        EXPECT_NE(std::string(error.what()).find("not a database"), std::string::npos)
            << error.what();
    }
}

TEST_F(SqliteDatabaseTest, AClosedOrMovedFromDatabaseRefusesStatements) {
    SqliteDatabase db = Create();
    SqliteDatabase moved = std::move(db);
    EXPECT_FALSE(db.IsOpen());
    EXPECT_THROW(db.Execute("SELECT 1"), SqliteError);
    EXPECT_EQ(moved.Query("SELECT 1")[0][0], "1");
    moved.Close();
    moved.Close();
    EXPECT_FALSE(moved.IsOpen());
    EXPECT_THROW(moved.Query("SELECT 1"), SqliteError);
}

} // namespace
} // namespace Engine
