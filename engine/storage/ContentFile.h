#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

/// The one rule for opening a file that outside data names (a manifest's "file", a scene's
/// name) under a content root:
///
/// - the name is a relative path without ".." (`IsContainedRelativePath`);
/// - joined to the root and with every link resolved, it lies inside the root, itself resolved
///   (links may point anywhere inside the root, never out of it);
/// - it is a regular file (not a folder, device or pipe) of at most the caller's size limit.
///
/// Nothing throws. A refusal gives nothing and sets `error` to one line naming the path as it
/// was named (root joined with name) and the reason, such as
/// "content/scenes/Intro.scene.json: No such file or directory" or
/// "content/sprite.png: leads outside the content folder content".

/// The file `name` under `root` with every link resolved, when the rule above allows it.
std::optional<std::filesystem::path> ResolveContentFile(const std::filesystem::path& root,
                                                        const std::filesystem::path& name,
                                                        std::string& error);

/// The bytes of the file `name` under `root`, when the rule above allows it and the file holds
/// at most `maxBytes`.
std::optional<std::string> ReadContentFile(const std::filesystem::path& root,
                                           const std::filesystem::path& name,
                                           std::uintmax_t maxBytes, std::string& error);

/// A relative path that stays inside its root by its text alone: not empty, no root name, no
/// absolute part, no "..". Links are not looked at (see `ResolveContentFile`).
bool IsContainedRelativePath(const std::filesystem::path& path);

} // namespace Engine
