/*
 * Holds one process-wide folder setting and hands out an absolute path. A folder that is set is
 * made absolute when it is stored, so a later change of the working folder does not move it, while
 * the default is worked out afresh on each read.
 */
#include "engine/storage/Application.h"

#include <system_error>

namespace Engine {

namespace {

std::filesystem::path& ShippedFolder() {
    static std::filesystem::path folder;
    return folder;
}

std::filesystem::path Absolute(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // Without a working folder the relative path is the best answer there is.
    return error ? path : absolute.lexically_normal();
}

} // namespace

std::filesystem::path Application::ShippedContentFolder() {
    const std::filesystem::path& folder = ShippedFolder();
    return folder.empty() ? Absolute(std::filesystem::path("content") / "shipped") : folder;
}

void Application::SetShippedContentFolder(const std::filesystem::path& folder) {
    ShippedFolder() = folder.empty() ? std::filesystem::path() : Absolute(folder);
}

} // namespace Engine
