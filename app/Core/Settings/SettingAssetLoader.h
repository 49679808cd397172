#pragma once

#include "app/Core/Settings/Setting.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class AssetDatabase;
}

namespace GameApp {

/// Reads a setting asset file:
///
///     { "parameters": [ { "name": "FadeTime", "type": "Float", "default": "0.5" }, ... ] }
///
/// "type" is "Float", "Int", "String" or "Bool" (or its number); "default" is a text, or null
/// for a null text. `remote` makes a `RemoteSetting`. The asset is enabled before it is returned.
/// Throws `Engine::JsonError` or `std::invalid_argument` naming what is wrong.
std::unique_ptr<Setting> ReadSettingAsset(const std::string& name, std::string_view text,
                                          bool remote);

/// Teaches `database` the asset types "Setting" and "RemoteSetting" (files as above).
void RegisterSettingLoaders(Engine::AssetDatabase& database);

} // namespace GameApp
