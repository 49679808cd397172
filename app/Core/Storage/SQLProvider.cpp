/*
 * Stores record texts as rows of one SQLite table and keeps the database open for one operation at
 * a time. OpenConnection fills _currentConnection; WriteData and ReadData require it, and their
 * CloseAfter guard empties it again whether they finish or throw. A second operation without a new
 * OpenConnection therefore throws std::logic_error.
 */
#include "app/Core/Storage/SQLProvider.h"

#include "app/Core/Utils/Path.h"
#include "engine/storage/SqliteError.h"

#include <exception>
#include <stdexcept>

namespace GameApp {

namespace {

constexpr const char* CREATE_TABLE_SQL = "CREATE TABLE IF NOT EXISTS DataStorage ("
                                         "DataType TEXT PRIMARY KEY UNIQUE NOT NULL, Data TEXT)";
constexpr const char* SELECT_SQL = "SELECT Data FROM DataStorage WHERE DataType = ?";
constexpr const char* UPDATE_SQL = "UPDATE DataStorage SET Data = ? WHERE DataType = ?";
constexpr const char* INSERT_SQL = "INSERT INTO DataStorage (DataType, Data) VALUES (?, ?)";

// Closes the connection on every path out of a write or read.
class CloseAfter {
public:
    // Holds a reference to the provider's own optional, so resetting it here is what marks the
    // provider as closed.
    explicit CloseAfter(std::optional<Engine::SqliteDatabase>& connection)
        : _connection(connection) {}
    ~CloseAfter() { _connection.reset(); }
    CloseAfter(const CloseAfter&) = delete;
    CloseAfter& operator=(const CloseAfter&) = delete;

    /// Closes now, reporting a failure to close.
    void Close() {
        // If the database's Close throws, the optional is still set and the destructor resets it
        // during unwinding; after a normal close the destructor finds it empty.
        if (_connection.has_value()) {
            _connection->Close();
        }
        _connection.reset();
    }

private:
    std::optional<Engine::SqliteDatabase>& _connection;
};

} // namespace

void SQLProvider::OpenConnection() {
    if (_currentConnection.has_value()) {
        return;
    }
    const std::filesystem::path folder = Quelmar::Utils::Path::Data();
    Quelmar::Utils::Path::CheckExistPath(folder);
    Engine::SqliteDatabase database(folder / DATABASE_NAME,
                                    Engine::SqliteDatabase::OpenMode::ReadWriteCreate);
    // Also when the file exists: a run that stopped between making the file and the table
    // leaves a database without it.
    database.Execute(CREATE_TABLE_SQL);
    // Stored last, so a failed open or table creation leaves the optional empty and the next call
    // starts afresh.
    _currentConnection.emplace(std::move(database));
}

void SQLProvider::WriteData(const std::string& dataType, const std::string& data) {
    if (!_currentConnection.has_value()) {
        throw std::logic_error("SQLProvider: WriteData without an open connection");
    }
    // Created before the transaction begins, so a failing BEGIN closes the connection too.
    CloseAfter closer(_currentConnection);
    Engine::SqliteDatabase& database = *_currentConnection;
    // IMMEDIATE takes the write lock at once, so no other connection can add or remove the row
    // between the SELECT and the statement chosen from its result.
    database.Execute("BEGIN IMMEDIATE");
    try {
        // Tests for a row, not for a value: a row whose Data is NULL must be updated, since
        // inserting its key again would break the primary key.
        const bool exists = !database.Query(SELECT_SQL, {std::string_view(dataType)}).empty();
        if (exists) {
            // Values bind in the order of the question marks, so UPDATE takes the data first and
            // INSERT takes the key first.
            database.Execute(UPDATE_SQL, {std::string_view(data), std::string_view(dataType)});
        } else {
            database.Execute(INSERT_SQL, {std::string_view(dataType), std::string_view(data)});
        }
        database.Execute("COMMIT");
    } catch (...) {
        try {
            database.Execute("ROLLBACK");
        } catch (const Engine::SqliteError&) {
            // The first failure is the one to report; closing drops the transaction anyway.
        }
        throw;
    }
    // Closing explicitly lets a close failure reach the caller, although the COMMIT has already
    // succeeded by then.
    closer.Close();
}

Engine::Task<std::optional<std::string>> SQLProvider::ReadData(const std::string& dataType) {
    // Declared outside the block so that it outlives the guard, which is destroyed before
    // co_return.
    std::string text;
    {
        if (!_currentConnection.has_value()) {
            throw std::logic_error("SQLProvider: ReadData without an open connection");
        }
        CloseAfter closer(_currentConnection);
        const std::vector<Engine::SqliteRow> rows =
            _currentConnection->Query(SELECT_SQL, {std::string_view(dataType)});
        // A missing row and a NULL Data both leave the text empty, which the record layer reads as
        // nothing stored.
        if (!rows.empty() && !rows.front().empty() && rows.front().front().has_value()) {
            text = *rows.front().front();
        }
        closer.Close();
    }
    co_return text;
}

} // namespace GameApp
