#include "engine/assets/AssetManifest.h"

namespace Engine {

std::optional<AssetManifestEntry> ReadAssetManifestEntry(const JsonView& item) {
    if (!item.ExpectObject()) {
        return std::nullopt;
    }
    // All three are read, so one line names every fault of the entry.
    std::optional<std::string> name = item.RequireText("name");
    std::optional<std::string> type = item.RequireText("type");
    std::optional<std::string> file = item.RequireText("file");
    if (!name || !type || !file) {
        return std::nullopt;
    }
    return AssetManifestEntry{std::move(*name), std::move(*type), std::move(*file)};
}

} // namespace Engine
