#pragma once

#include "engine/assets/Texture2D.h"
#include "engine/math/Color.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

/// What a renderer draws its mesh or sprite with: a name and the named texture properties its
/// shader declares ("_MainTex"). Nothing is shaded yet; a material only holds its textures. It
/// refers to them without owning them (a destroyed texture reads as none). Copying makes an
/// independent material with the same properties, as a renderer does for its own instances.
class Material : public Object {
public:
    /// A material whose shader declares the texture properties `textureProperties`, all empty.
    explicit Material(std::string name, std::vector<std::string> textureProperties = {});
    /// A copy named "<name> (Instance)" holding the same textures.
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    /// Whether the shader declares the texture property `name`.
    bool HasProperty(std::string_view name) const;
    /// The texture of property `name`; null when empty or not declared.
    Texture2D* GetTexture(std::string_view name) const;
    /// Sets the texture of property `name` (null empties it). False, changing nothing, for a
    /// property the shader does not declare.
    bool SetTexture(std::string_view name, Texture2D* texture);

    /// The main colour the shader tints with (white until set); its alpha fades the object.
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }

private:
    std::vector<std::pair<std::string, Ref<Texture2D>>> _textures;
    Color _color = Color::White;
};

} // namespace Engine
