#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>

namespace Engine {

/// The engine's persistent key-value preferences: text, int and float values by key, kept in
/// memory and written as one JSON file inside the persistent data folder on `Save`.
///
/// The file is read on first use (any member call), not at construction, so a test or the start-up
/// code may point the data folder elsewhere first; that first read also removes the temporary
/// files of saves a crash interrupted. A file that was read but is not a preferences object
/// (malformed, nested too deep, too large) is renamed to a timestamped ".corrupt-" copy (kept for
/// inspection; a later one never replaces it), logged as an error, and the preferences start
/// empty. A file that cannot be read at all (permissions, an I/O error, a folder in its place) is
/// left untouched: one error line, defaults in memory, and `Save` refuses to replace it, so a
/// passing fault never costs the stored keys. An entry of unknown shape is logged and skipped
/// while the others load. Changes stay in memory until `Save`; nothing saves on its own.
///
/// Each key holds one value of one type; setting a value of another type replaces it. A getter
/// answers only for its own type: `GetInt` of a key that holds a text or a float gives the
/// default. Keys and texts are UTF-8; any text is a valid key, the empty one included.
///
/// Main thread only: no member takes a lock.
class Preferences {
public:
    /// The file name inside the persistent data folder that `Shared()` uses.
    static constexpr std::string_view FILE_NAME = "preferences.json";

    /// The process's preferences, in `FILE_NAME`. Lives until the process ends.
    static Preferences& Shared();

    /// Drops what `Shared()` holds in memory, unsaved changes included, so that its next use reads
    /// the file again, from the data folder current at that time (tests, after `PersistentData::
    /// SetPath`).
    static void ResetShared();

    /// Preferences kept in `fileName` inside the persistent data folder (resolved at each load and
    /// save by `PersistentData`, whose name rules apply; a bad name throws there).
    explicit Preferences(std::string fileName = std::string(FILE_NAME));

    /// Throws std::invalid_argument, storing nothing, when key or value is not well-formed UTF-8
    /// (it could not be written to the file).
    void SetString(std::string_view key, std::string_view value);
    /// The text under `key`, or `defaultValue` when the key is missing or holds another type.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    /// Throws std::invalid_argument when the key is not well-formed UTF-8.
    void SetInt(std::string_view key, int value);
    /// The int under `key`, or `defaultValue` when the key is missing or holds another type.
    int GetInt(std::string_view key, int defaultValue = 0) const;

    /// Any float, NaN and infinities included, is kept exactly. Throws std::invalid_argument when
    /// the key is not well-formed UTF-8.
    void SetFloat(std::string_view key, float value);
    /// The float under `key`, or `defaultValue` when the key is missing or holds another type.
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;

    /// Whether `key` holds a value of any type.
    bool HasKey(std::string_view key) const;
    /// Removes `key` and its value; a missing key is no error.
    void DeleteKey(std::string_view key);
    /// Removes every key. Like every change, it reaches the file with the next `Save`.
    void DeleteAll();

    /// Writes every key to the file, replacing it atomically (a crash leaves the old or the new
    /// file, never a mix). Throws std::filesystem::filesystem_error when the file cannot be
    /// written, or was not readable at load (it is then never replaced); the values in memory stay
    /// as they were, so a later `Save` can try again.
    void Save();

private:
    using Value = std::variant<std::string, int, float>;

    void EnsureLoaded() const;
    void Load() const;
    // A file that was read and is not ours: renamed to a timestamped ".corrupt-" copy.
    void MoveAside(const std::string& reason) const;
    // A file that could not be read: left in place, and `Save` refuses to replace it.
    void KeepUnread(const std::string& reason, std::error_code error) const;
    void Set(std::string_view key, Value value);
    const Value* Find(std::string_view key) const;

    std::string _fileName;
    mutable std::map<std::string, Value, std::less<>> _values;
    mutable bool _loaded = false;
    // Set when the last load could not read the file (not when it was corrupt).
    mutable std::error_code _readError;
};

} // namespace Engine
