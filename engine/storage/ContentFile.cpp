/*
 * Turns a name from outside into a file under a root in two passes: a check of the text that
 * touches no disk, then a check of the real path once links are resolved. ReadContentFile builds
 * on ResolveContentFile and adds the size limit and the read. A step that refuses fills `error`
 * and returns nothing, and later steps rely on the earlier ones having passed.
 */
#include "engine/storage/ContentFile.h"

#include <fstream>

namespace Engine {

namespace {

// Both paths resolved: `file` lies below `folder` (and is not the folder itself).
bool IsInside(const std::filesystem::path& folder, const std::filesystem::path& file) {
    // Compares whole parts, not text: for the folder /a/content, the file /a/content2/x fails at
    // the second name, where a text prefix would match.
    auto part = file.begin();
    for (const auto& folderPart : folder) {
        if (part == file.end() || *part != folderPart) {
            return false;
        }
        ++part;
    }
    // No part left means the file is the folder itself, as happens for the name ".".
    return part != file.end();
}

} // namespace

bool IsContainedRelativePath(const std::filesystem::path& path) {
    if (path.empty() || path.has_root_name() || path.has_root_directory()) {
        return false;
    }
    // Even "a/../b" is refused: if "a" is a link, ".." leads to the parent of its target, not back
    // to the root.
    for (const auto& part : path) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

std::optional<std::filesystem::path> ResolveContentFile(const std::filesystem::path& root,
                                                        const std::filesystem::path& name,
                                                        std::string& error) {
    const std::filesystem::path named = root / name;
    if (!IsContainedRelativePath(name)) {
        error = named.string() + ": is not a path inside the content folder " + root.string();
        return std::nullopt;
    }
    std::error_code failure;
    // The root may itself be reached through a link, so both sides must be canonical before they
    // are compared.
    const std::filesystem::path resolvedRoot = std::filesystem::canonical(root, failure);
    if (failure) {
        error = named.string() + ": the content folder " + root.string() +
                " cannot be opened: " + failure.message();
        return std::nullopt;
    }
    std::filesystem::path resolved = std::filesystem::canonical(named, failure);
    if (failure) {
        error = named.string() + ": " + failure.message();
        return std::nullopt;
    }
    if (!IsInside(resolvedRoot, resolved)) {
        error = named.string() + ": leads outside the content folder " + root.string();
        return std::nullopt;
    }
    const std::filesystem::file_status status = std::filesystem::status(resolved, failure);
    if (failure) {
        error = named.string() + ": " + failure.message();
        return std::nullopt;
    }
    if (std::filesystem::is_directory(status)) {
        error = named.string() + ": is a folder, not a file";
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = named.string() + ": is not a regular file";
        return std::nullopt;
    }
    return resolved;
}

std::optional<std::string> ReadContentFile(const std::filesystem::path& root,
                                           const std::filesystem::path& name,
                                           std::uintmax_t maxBytes, std::string& error) {
    std::optional<std::filesystem::path> resolved = ResolveContentFile(root, name, error);
    if (!resolved) {
        return std::nullopt;
    }
    const std::filesystem::path named = root / name;
    std::error_code failure;
    const std::uintmax_t size = std::filesystem::file_size(*resolved, failure);
    if (failure) {
        error = named.string() + ": " + failure.message();
        return std::nullopt;
    }
    // Checked before the buffer is allocated, so the limit also bounds the memory used.
    if (size > maxBytes) {
        error = named.string() + ": has " + std::to_string(size) +
                " bytes, more than the limit of " + std::to_string(maxBytes);
        return std::nullopt;
    }
    std::ifstream in(*resolved, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    // A read of fewer bytes than asked sets the fail state, so a file that shrank since it was
    // measured is refused; an empty file asks for zero bytes and succeeds.
    if (!in || !in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        error = named.string() + ": cannot be read";
        return std::nullopt;
    }
    return bytes;
}

} // namespace Engine
