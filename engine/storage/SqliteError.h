#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

/// A failure reported by SQLite (or a misuse the wrapper refuses before SQLite sees it): the
/// message says what was being done and carries SQLite's own explanation.
class SqliteError : public std::runtime_error {
public:
    /// `code` is SQLite's extended result code, or 0 for a misuse caught by the wrapper.
    SqliteError(const std::string& message, int code)
        : std::runtime_error(message)
        , _code(code) {}

    /// SQLite's extended result code (SQLITE_CANTOPEN, SQLITE_CONSTRAINT_PRIMARYKEY, ...), or 0.
    int Code() const { return _code; }

private:
    int _code;
};

} // namespace Engine
