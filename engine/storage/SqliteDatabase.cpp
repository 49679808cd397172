/*
 * Runs SQL text against one SQLite connection and turns failures into thrown SqliteError. Both
 * public statement calls go through Run, which compiles the text, refuses a second statement,
 * checks and binds the parameters, then steps to the end; a flag decides whether rows are
 * collected or dropped. The handle is null after a close or a move, and Run checks for that before
 * it calls SQLite.
 */
#include "engine/storage/SqliteDatabase.h"

#include "engine/storage/SqliteError.h"

#include <climits>
#include <memory>
#include <utility>

#include <sqlite3.h>

namespace Engine {

namespace {

// Runs on every way out of the owning scope, a throw included, so no code here finalizes a
// statement by hand.
struct StatementFinalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalize>;

// Call it right after the failing call: sqlite3_errmsg describes the latest call on the
// connection. The text is copied into the exception before unwinding finalizes the statement.
[[noreturn]] void Fail(sqlite3* db, const std::string& what, int code) {
    throw SqliteError("SQLite: " + what + ": " + sqlite3_errmsg(db), code);
}

/// Whether `text` holds a statement, as opposed to nothing but white space, ";" and comments.
bool HoldsStatement(sqlite3* db, std::string_view text) {
    // Settles the usual tail, empty or like ";\n", without compiling anything.
    if (text.find_first_not_of(" \t\r\n;") == std::string_view::npos) {
        return false;
    }
    sqlite3_stmt* raw = nullptr;
    const int result =
        sqlite3_prepare_v2(db, text.data(), static_cast<int>(text.size()), &raw, nullptr);
    const Statement statement(raw);
    // Text that fails to compile counts as a statement, so trailing garbage is refused too. A lone
    // "-- note" compiles to a null statement and gives false.
    return result != SQLITE_OK || statement != nullptr;
}

} // namespace

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file, OpenMode mode)
    : _name(file.filename().string()) {
    int flags = SQLITE_OPEN_READWRITE;
    if (mode == OpenMode::ReadWriteCreate) {
        flags |= SQLITE_OPEN_CREATE;
    }
    sqlite3* db = nullptr;
    const int result = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    if (result != SQLITE_OK) {
        // Copied before the close, because the message belongs to the handle. With no handle at
        // all, only the result code can supply a text.
        const std::string message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(result);
        // The handle is made even when opening fails, and must be released.
        sqlite3_close_v2(db);
        throw SqliteError("SQLite: cannot open " + file.string() + ": " + message, result);
    }
    // From here on a duplicate primary key gives SQLITE_CONSTRAINT_PRIMARYKEY instead of the
    // general SQLITE_CONSTRAINT.
    sqlite3_extended_result_codes(db, 1);
    _db = db;
}

// After `Close` or a move the handle is null, which sqlite3_close_v2 accepts as a no-op.
SqliteDatabase::~SqliteDatabase() {
    // Every statement is finalized inside its call, so closing cannot be held up by one.
    sqlite3_close_v2(_db);
}

// The source is left with null, so just one object closes the handle.
SqliteDatabase::SqliteDatabase(SqliteDatabase&& other) noexcept
    : _db(std::exchange(other._db, nullptr))
    , _name(std::move(other._name)) {}

SqliteDatabase& SqliteDatabase::operator=(SqliteDatabase&& other) noexcept {
    // Without this test, self-assignment would close the handle and then keep it.
    if (this != &other) {
        sqlite3_close_v2(_db);
        _db = std::exchange(other._db, nullptr);
        _name = std::move(other._name);
    }
    return *this;
}

void SqliteDatabase::Execute(std::string_view sql,
                             std::initializer_list<SqliteParameter> parameters) {
    Run(sql, parameters, false);
}

std::vector<SqliteRow> SqliteDatabase::Query(std::string_view sql,
                                             std::initializer_list<SqliteParameter> parameters) {
    return Run(sql, parameters, true);
}

void SqliteDatabase::Close() {
    if (_db == nullptr) {
        return;
    }
    // Unlike sqlite3_close_v2, this call reports a connection that is still in use. On failure
    // `_db` stays set, so the object remains open and the close can be tried again.
    const int result = sqlite3_close(_db);
    if (result != SQLITE_OK) {
        Fail(_db, "cannot close " + _name, result);
    }
    _db = nullptr;
}

std::vector<SqliteRow> SqliteDatabase::Run(std::string_view sql,
                                           std::initializer_list<SqliteParameter> parameters,
                                           bool keepRows) {
    if (_db == nullptr) {
        throw SqliteError("SQLite: the database " + _name + " is closed", 0);
    }
    // The length is passed to SQLite as an int, which a larger size would not fit.
    if (sql.size() > static_cast<std::size_t>(INT_MAX)) {
        throw SqliteError("SQLite: statement text too long", 0);
    }
    // An empty view may have a null data pointer, so it is refused before the compile call and the
    // tail arithmetic.
    if (sql.empty()) {
        throw SqliteError("SQLite: the statement text holds no statement", 0);
    }
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    int result = sqlite3_prepare_v2(_db, sql.data(), static_cast<int>(sql.size()), &raw, &tail);
    const Statement statement(raw);
    if (result != SQLITE_OK) {
        Fail(_db, "cannot compile a statement on " + _name, result);
    }
    // SQLite reports success with a null statement when the text is just white space or comments.
    if (!statement) {
        throw SqliteError("SQLite: the statement text holds no statement", 0);
    }
    // SQLite compiles only the first statement of a text and would silently skip the rest.
    if (HoldsStatement(_db, sql.substr(static_cast<std::size_t>(tail - sql.data())))) {
        // For "SELECT 1; SELECT 2" the tail starts at offset 9. Nothing has been stepped yet, so
        // the first statement has had no effect.
        throw SqliteError("SQLite: the statement text holds more than one statement", 0);
    }

    const int placeholders = sqlite3_bind_parameter_count(statement.get());
    // SQLite would treat an unbound placeholder as NULL without complaint, so a missing parameter
    // must be caught here.
    if (static_cast<std::size_t>(placeholders) != parameters.size()) {
        throw SqliteError("SQLite: the statement has " + std::to_string(placeholders) +
                              " placeholders but " + std::to_string(parameters.size()) +
                              " parameters were given",
                          0);
    }
    // SQLite numbers placeholders from 1, not 0.
    int index = 1;
    for (const SqliteParameter& parameter : parameters) {
        if (const auto* number = std::get_if<std::int64_t>(&parameter)) {
            result = sqlite3_bind_int64(statement.get(), index, *number);
        } else {
            const std::string_view text = std::get<std::string_view>(parameter);
            // A null pointer would bind NULL, not the empty text. SQLITE_STATIC is safe: the text
            // outlives this call and the statement does not.
            result = sqlite3_bind_text64(statement.get(), index,
                                         text.data() != nullptr ? text.data() : "", text.size(),
                                         SQLITE_STATIC, SQLITE_UTF8);
        }
        if (result != SQLITE_OK) {
            Fail(_db, "cannot bind parameter " + std::to_string(index), result);
        }
        ++index;
    }

    std::vector<SqliteRow> rows;
    while ((result = sqlite3_step(statement.get())) == SQLITE_ROW) {
        // Dropped rows are still stepped through, so the statement runs to its end either way.
        if (!keepRows) {
            continue;
        }
        const int columns = sqlite3_column_count(statement.get());
        SqliteRow& row = rows.emplace_back();
        row.reserve(static_cast<std::size_t>(columns));
        for (int column = 0; column < columns; ++column) {
            // The type is asked before the text is fetched, since a conversion can leave the type
            // undefined.
            if (sqlite3_column_type(statement.get(), column) == SQLITE_NULL) {
                row.emplace_back(std::nullopt);
                continue;
            }
            // The text is fetched before its length, as SQLite asks. A null pointer here means
            // an empty blob, or no memory for the conversion.
            const unsigned char* text = sqlite3_column_text(statement.get(), column);
            if (text == nullptr && sqlite3_errcode(_db) == SQLITE_NOMEM) {
                Fail(_db, "cannot read a column", SQLITE_NOMEM);
            }
            std::string value;
            if (text != nullptr) {
                // Assigning by length keeps zero bytes inside the text. An integer 42 arrives as
                // the two bytes "42".
                value.assign(
                    reinterpret_cast<const char*>(text),
                    static_cast<std::size_t>(sqlite3_column_bytes(statement.get(), column)));
            }
            row.emplace_back(std::move(value));
        }
    }
    // The loop ends on any code but SQLITE_ROW. If that is not SQLITE_DONE, the throw discards the
    // rows gathered so far.
    if (result != SQLITE_DONE) {
        Fail(_db, "cannot run a statement on " + _name, result);
    }
    return rows;
}

} // namespace Engine
