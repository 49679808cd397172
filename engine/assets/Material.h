#pragma once

#include "engine/assets/Texture2D.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// What a renderer draws its mesh or sprite with, and a widget its picture: a name, the name of
/// its shader and the named properties that shader declares: colours ("_BaseColor"), floats
/// ("_Smoothness") and textures ("_MainTex") with their offset and scale. Nothing is shaded yet; a
/// material only holds the values (the canvas drawer reads its main colour and "_EffectAmount").
/// It refers to its textures without owning them (a destroyed texture reads as none). Copying
/// makes an independent material with the same properties, as a renderer or a widget does for its
/// own copy.
class Material : public Object {
public:
    /// A material whose shader declares the texture properties `textureProperties`, all empty.
    explicit Material(std::string name, std::vector<std::string> textureProperties = {});
    /// A copy named "<name> (Instance)" holding the same values and textures.
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    /// The shader's name as content names it; empty until set.
    const std::string& GetShaderName() const { return _shader; }
    void SetShaderName(std::string shader) { _shader = std::move(shader); }

    /// Declares a property of the shader with its starting value; declaring a name again sets
    /// that value. Names are per kind: a colour and a float may share one.
    void DeclareColor(std::string name, const Color& value);
    void DeclareFloat(std::string name, float value);
    void DeclareTexture(std::string name);

    /// Whether the shader declares the texture property `name`.
    bool HasProperty(std::string_view name) const;
    bool HasColor(std::string_view name) const;
    bool HasFloat(std::string_view name) const;

    /// The texture of property `name`; null when empty or not declared.
    Texture2D* GetTexture(std::string_view name) const;
    /// Sets the texture of property `name` (null empties it). False, changing nothing, for a
    /// property the shader does not declare; so are the other setters below.
    bool SetTexture(std::string_view name, Texture2D* texture);
    /// Where the texture of property `name` starts, in texture widths and heights (0, 0 until
    /// set or when not declared); a scrolling track moves it every frame.
    Vector2 GetTextureOffset(std::string_view name) const;
    bool SetTextureOffset(std::string_view name, Vector2 offset);
    /// How often the texture repeats across the surface (1, 1 until set or when not declared).
    Vector2 GetTextureScale(std::string_view name) const;
    bool SetTextureScale(std::string_view name, Vector2 scale);

    /// The colour of property `name`; white when not declared.
    Color GetColor(std::string_view name) const;
    bool SetColor(std::string_view name, const Color& color);
    /// The float of property `name`; 0 when not declared.
    float GetFloat(std::string_view name) const;
    bool SetFloat(std::string_view name, float value);

    /// The main colour the shader tints with (white until set); its alpha fades the object.
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }

private:
    struct TextureSlot {
        std::string name;
        Ref<Texture2D> texture;
        Vector2 offset;
        Vector2 scale{1.0f, 1.0f};
    };
    template <class V>
    struct Named {
        std::string name;
        V value;
    };

    TextureSlot* FindTexture(std::string_view name);
    const TextureSlot* FindTexture(std::string_view name) const;

    std::string _shader;
    std::vector<TextureSlot> _textures;
    std::vector<Named<Color>> _colors;
    std::vector<Named<float>> _floats;
    Color _color = Color::White;
};

} // namespace Engine
