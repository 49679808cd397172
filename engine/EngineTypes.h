#pragma once

#include "engine/reflect/EngineLibrary.h"

namespace Engine {

class AssetLoaders;
class TypeRegistry;

/// Describes the engine's value types that stored data and scene files can hold (vectors,
/// rotations, colours), so JSON reads and writes them as objects keyed by their field names.
void RegisterEngineTypes(TypeRegistry& registry);

/// Adds the asset kinds of the engine folders above engine/assets ("AnimatorController",
/// "AudioMixer", "Bundle", "Material", "Template", "Timeline") to `loaders`; the kinds of
/// engine/assets itself are in every table from the start.
void RegisterEngineAssetKinds(AssetLoaders& loaders);

} // namespace Engine
