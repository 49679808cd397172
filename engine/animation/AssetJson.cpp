#include "engine/animation/AssetJson.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/json/JsonView.h"
#include "engine/storage/ContentFile.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

namespace Engine {

void RefuseUnknownMembers(const JsonView& view, std::initializer_list<std::string_view> known) {
    view.ForEachMember([&](const std::string& key, const JsonView&) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            view.Problem(key, "unknown field");
        }
    });
}

std::string ReadAssetFileText(const std::filesystem::path& file) {
    // The database resolved the file already; the content file rule applied to its own folder
    // checks the size limit and that it is still a regular file, with the rule's error text.
    std::string error;
    std::optional<std::string> text =
        ReadContentFile(file.parent_path(), file.filename(), MAX_ASSET_FILE_BYTES, error);
    if (!text) {
        throw std::runtime_error(error);
    }
    return std::move(*text);
}

} // namespace Engine
