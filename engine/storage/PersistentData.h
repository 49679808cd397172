#pragma once

#include "engine/storage/FileReplace.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

/// The folder where the game keeps what outlives a run (log file, cache, saved pictures), and
/// plain file helpers inside it. Names are relative to the folder and may contain sub-folders
/// ("Cache/a.text"); a name that is empty, absolute or has a ".." part would leave the folder
/// and throws std::invalid_argument. All members are safe on any thread.
class PersistentData {
public:
    /// The folder, created on first use: the one set by `SetPath`, else `DefaultPath()`. A folder
    /// that cannot be created is logged once and still returned; writes into it then fail.
    static std::filesystem::path Path();

    /// Uses `path` from now on (tests, the command line); an empty path returns to the default.
    static void SetPath(std::filesystem::path path);

    /// "$XDG_DATA_HOME/vehicle-game" when that variable holds an absolute path, else
    /// "$HOME/.local/share/vehicle-game" when HOME is set, else "vehicle-game" under the
    /// temporary folder. Read from the environment on every call; creates nothing.
    static std::filesystem::path DefaultPath();

    /// The full path of `name` inside the folder, after the check described above.
    static std::filesystem::path Resolve(std::string_view name);

    /// The whole file as bytes (a leading UTF-8 byte-order mark is dropped). Throws
    /// std::filesystem::filesystem_error, with the system's error code, when the file is missing
    /// or cannot be opened or read to the end (an I/O error is never a short file).
    static std::string ReadAllText(std::string_view name);

    /// Replaces the file with `text`, atomically: the text goes to a temporary file beside it
    /// (`name` + `TEMPORARY_INFIX` + six characters), is flushed to disk and renamed over the old
    /// one, and then the folder is flushed so that the rename itself survives a power cut. A
    /// reader or a crash sees either the old or the new content; a crash before the rename leaves
    /// the temporary file, which `RemoveInterruptedWrites` clears. Creates missing sub-folders.
    /// Throws std::filesystem::filesystem_error on failure: before the rename the old file is
    /// untouched; when only the folder flush fails, the file already holds the new text.
    static void WriteAllText(std::string_view name, std::string_view text);

    /// What names a temporary file of `WriteAllText` after the target's own name.
    static constexpr std::string_view TEMPORARY_INFIX = TEMPORARY_FILE_INFIX;

    /// Removes the temporary files that interrupted `WriteAllText` calls of `name` left beside it
    /// (a crash or a kill between creating and renaming them); returns how many. Call it where
    /// the file's owner starts (its first read), never while another thread may be writing the
    /// same name. Failures are ignored: a leftover is harmless and goes at a later start.
    static std::size_t RemoveInterruptedWrites(std::string_view name);

    /// Whether a file or folder of that name exists.
    static bool Exists(std::string_view name);

    /// Removes the file; true when there was one. A missing file is not an error. Throws
    /// std::filesystem::filesystem_error when it exists but cannot be removed.
    static bool Delete(std::string_view name);
};

} // namespace Engine
