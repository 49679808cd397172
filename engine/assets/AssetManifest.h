#pragma once

#include "engine/json/JsonView.h"

#include <optional>
#include <string>

namespace Engine {

/// One entry of an asset manifest (`{"name": ..., "type": ..., "file": ...}` in the "assets" list
/// of "assets.json", in a content folder or inside a bundle).
struct AssetManifestEntry {
    std::string name;
    std::string type;
    std::string file; // relative to the manifest's folder, not yet checked
};

/// The entry `item`, when it is an object with the three texts; otherwise nothing, with each
/// fault recorded as a problem of `item`'s view.
std::optional<AssetManifestEntry> ReadAssetManifestEntry(const JsonView& item);

} // namespace Engine
