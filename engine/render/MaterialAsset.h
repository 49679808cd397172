#pragma once

#include "engine/object/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class AssetLoaders;
class Texture2D;

/// Finds the texture asset a material file names, or null.
using MaterialTextureFinder = std::function<Texture2D*(std::string_view name)>;

/// Reads a material file (its JSON text) into a `Material` called `name`:
///
///     { "shader": "Lit",
///       "colors": { "_BaseColor": { "r": 1, "g": 0.5, "b": 0, "a": 1 } },
///       "floats": { "_Smoothness": 0.25 },
///       "textures": { "_BaseMap": { "texture": "Bricks", "offset": { "x": 0.5 },
///                                   "scale": { "x": 2, "y": 2 } } } }
///
/// Every member is optional; each property the file lists is declared. A property of the wrong
/// form is left out and a texture asset that `findTexture` does not know leaves its property
/// empty; those problems are one error line starting with `file`. Text that is not a JSON
/// object is one error line and null.
std::unique_ptr<Object> ReadMaterialAsset(const std::string& name, std::string_view text,
                                          const std::string& file,
                                          const MaterialTextureFinder& findTexture);

/// Adds the loader of the "Material" asset type to `loaders`; the textures a material names are
/// found beside it (the same content folder or bundle).
void RegisterMaterialLoader(AssetLoaders& loaders);

} // namespace Engine
