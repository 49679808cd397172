#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace Engine {

/// What names a temporary file of `ReplaceFile` after the target's own name (followed by six
/// letters or digits).
inline constexpr std::string_view TEMPORARY_FILE_INFIX = ".tmp-";

/// Replaces `file` with `bytes`, atomically: they go to a temporary file beside it (`file` +
/// `TEMPORARY_FILE_INFIX` + six characters), are flushed to disk and renamed over the old file,
/// and then the folder is flushed so that the rename itself survives a power cut. A reader or a
/// crash sees either the old or the new content; a crash before the rename leaves the temporary
/// file, which `RemoveInterruptedReplaces` clears. The new file keeps the old one's permissions,
/// or gets rw-r--r--. The folder must exist.
///
/// Throws std::filesystem::filesystem_error, with the system's error code, on failure: before the
/// rename the old file is untouched and the temporary file is gone; when only the folder flush
/// fails, the file already holds the new bytes.
void ReplaceFile(const std::filesystem::path& file, std::string_view bytes);

/// Removes the temporary files that interrupted `ReplaceFile` calls for `file` left beside it (a
/// crash or a kill between creating and renaming them); returns how many. Call it where the
/// file's owner starts, never while another thread may be replacing the same file. Failures are
/// ignored: a leftover is harmless and goes at a later start.
std::size_t RemoveInterruptedReplaces(const std::filesystem::path& file);

} // namespace Engine
