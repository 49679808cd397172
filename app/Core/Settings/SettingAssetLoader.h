#pragma once

#include "app/Core/Settings/Setting.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class AssetLoaders;
}

namespace GameApp {

/// Reads a setting asset file:
///
///     { "parameters": [ { "name": "FadeTime", "type": "Float", "default": "0.5" }, ... ] }
///
/// "type" is "Float", "Int", "String" or "Bool" (or its number); "default" is a text, or null
/// for a null text. `remote` makes a `RemoteSetting`. The asset is enabled before it is returned.
///
/// Nothing the text holds throws. A text that does not parse (nesting deeper than
/// `Engine::JsonMaxDepth` included), or has no "parameters" list, gives null; a parameter without
/// a "name" text, with an unknown "type" or a "default" that is no text is left out while the
/// others load. Either is one error line naming `source` (the file; the asset's name when empty)
/// and each problem's path.
std::unique_ptr<Setting> ReadSettingAsset(const std::string& name, std::string_view text,
                                          bool remote, std::string_view source = {});

/// Adds the asset types "Setting" and "RemoteSetting" (files as above) to `loaders`, for content
/// folders and bundles alike. A refused text loads as null.
void RegisterSettingLoaders(Engine::AssetLoaders& loaders);

} // namespace GameApp
