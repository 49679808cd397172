#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace Engine {

/// A value bound to a "?" placeholder of a statement, in order: an integer or a text. The text is
/// only viewed; it must live until the call that binds it returns.
using SqliteParameter = std::variant<std::int64_t, std::string_view>;

/// One result row: each column as text (integers and reals in SQLite's text form), or nothing for
/// NULL.
using SqliteRow = std::vector<std::optional<std::string>>;

/// An open SQLite database file; closed when the object goes. Values reach SQL only as bound
/// parameters, never as SQL text: callers pass statement texts fixed in their code (table and
/// column names included) and everything from outside as parameters. Each call compiles, runs and
/// frees its statement, so no statement outlives a call.
///
/// Failures throw SqliteError. One thread at a time may use an object; objects on different
/// threads are independent.
class SqliteDatabase {
public:
    enum class OpenMode {
        /// The file must exist; it is opened for reading and writing.
        ReadWrite,
        /// As ReadWrite, but a missing file is created (as an empty database).
        ReadWriteCreate,
    };

    /// Opens `file`. Throws SqliteError when it cannot be opened (missing with ReadWrite, a folder
    /// that does not exist, no permission). A file that is not a database opens, and the first
    /// statement run on it throws.
    SqliteDatabase(const std::filesystem::path& file, OpenMode mode);
    ~SqliteDatabase();

    SqliteDatabase(SqliteDatabase&& other) noexcept;
    SqliteDatabase& operator=(SqliteDatabase&& other) noexcept;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    /// Whether the database is open (false after `Close` and in a moved-from object).
    bool IsOpen() const { return _db != nullptr; }

    /// Runs one statement to its end with `parameters` bound to its "?" placeholders in order.
    /// Rows a statement yields are dropped (use `Query`). Throws SqliteError when the text holds
    /// no statement or more than one, the number of parameters differs from the placeholders',
    /// SQLite refuses the statement or fails running it, or the database is closed.
    void Execute(std::string_view sql, std::initializer_list<SqliteParameter> parameters = {});

    /// Runs one statement like `Execute` and returns every row it yields, in order.
    std::vector<SqliteRow> Query(std::string_view sql,
                                 std::initializer_list<SqliteParameter> parameters = {});

    /// Closes the database now, reporting a failure as SqliteError (the destructor cannot).
    /// Closing a closed database does nothing.
    void Close();

private:
    std::vector<SqliteRow> Run(std::string_view sql,
                               std::initializer_list<SqliteParameter> parameters, bool keepRows);

    sqlite3* _db = nullptr;
    std::string _name; // the file's name, for messages
};

} // namespace Engine
