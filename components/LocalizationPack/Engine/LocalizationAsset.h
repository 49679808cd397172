#pragma once

#include "engine/object/Object.h"

#include <memory>

namespace Engine {
class AssetLoaders;
class AssetSource;
} // namespace Engine

namespace Quelmar {

/// Reads a "Localization" asset: a localization set in the record format of every content
/// record (engine/assets/RecordAsset.h), so a set reads the same as a "Localization" entry and
/// as a "Record" entry:
///
///     { "type": "Quelmar.LocalizationData", "library": "Game",
///       "fields": { "Languages": [ ... ], "Tags": [ ... ] } }
///
/// Throws, naming the fault, for whatever the record reader refuses and for a record of another
/// class, so a language bundle cannot pass off some other object as its texts.
std::unique_ptr<Engine::Object> ReadLocalizationAsset(const Engine::AssetSource& source);

/// Adds the "Localization" kind to `loaders`.
void RegisterLocalizationLoader(Engine::AssetLoaders& loaders);

} // namespace Quelmar
