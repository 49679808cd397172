#pragma once

#include <filesystem>

namespace Engine {

class Texture2D;

/// Writes `texture` as a PNG file at `file`, replacing any file there atomically (the folder
/// must exist). On failure: one error line naming the path and the system's reason, and false;
/// the old file, if any, is untouched.
bool SavePng(const Texture2D& texture, const std::filesystem::path& file);

} // namespace Engine
