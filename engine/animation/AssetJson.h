#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

class JsonView;

// What the asset readers of animation, audio and timeline share. They live here, the lowest of
// those folders, until the JSON and asset folders take them.

/// Records the problem "unknown field" at every member of the object `view` whose key is not in
/// `known` (nothing for a value that is not an object), so a misspelt field refuses its item
/// instead of being ignored.
void RefuseUnknownMembers(const JsonView& view, std::initializer_list<std::string_view> known);

/// The whole text of the asset file `file` (as the database hands it to a loader), at most
/// `MAX_ASSET_FILE_BYTES`, read by the content file rule. Throws
/// `std::runtime_error` naming the file when it does not read or is larger (a loader's failure,
/// which the asset database logs).
std::string ReadAssetFileText(const std::filesystem::path& file);

} // namespace Engine
