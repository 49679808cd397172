#pragma once

#include "app/Core/Interfaces/IStorageProvider.h"
#include "engine/storage/SqliteDatabase.h"

#include <optional>

namespace GameApp {

/// A second storage provider, over the SQLite file "GameDataStorage.db" in `Utils::Path::Data()`
/// with one table "DataStorage" (DataType text primary key, Data text). Nothing registers it.
///
/// Each write and read closes the connection, so `OpenConnection` comes before each of them (the
/// record layer calls it every time). Values reach SQL only as bound parameters.
class SQLProvider : public IStorageProvider {
public:
    /// The database file's name inside `Utils::Path::Data()`.
    static constexpr const char* DATABASE_NAME = "GameDataStorage.db";

    /// Creates the folder, the file and the table when missing and opens the database for
    /// reading and writing. Throws when it cannot.
    void OpenConnection() override;

    /// Updates the row of `dataType`, or inserts one, in one transaction; closes the connection.
    /// Throws Engine::SqliteError when that fails (the transaction is rolled back), or
    /// std::logic_error without an open connection.
    void WriteData(const std::string& dataType, const std::string& data) override;

    /// The row's text, or an empty text when there is no row; closes the connection. A failed
    /// read faults the task, so it is never taken for a missing record.
    Engine::Task<std::optional<std::string>> ReadData(const std::string& dataType) override;

private:
    std::optional<Engine::SqliteDatabase> _currentConnection;
};

} // namespace GameApp
