/*
 * Keeps a material's texture slots as a list of name and texture pairs searched front to back, so
 * the first slot of a name is the one read and written.
 */
#include "engine/render/Material.h"

namespace Engine {

Material::Material(std::string name, std::vector<std::string> textureProperties)
    : Object(std::move(name)) {
    for (std::string& property : textureProperties) {
        _textures.emplace_back(std::move(property), Ref<Texture2D>());
    }
}

// The copy gets its own slot list, so giving it another texture leaves `other` as it was.
Material::Material(const Material& other)
    : Object(other.GetName() + " (Instance)")
    , _textures(other._textures)
    , _color(other._color) {}

bool Material::HasProperty(std::string_view name) const {
    for (const auto& [property, texture] : _textures) {
        if (property == name) {
            return true;
        }
    }
    return false;
}

Texture2D* Material::GetTexture(std::string_view name) const {
    for (const auto& [property, texture] : _textures) {
        if (property == name) {
            return texture.Get();
        }
    }
    return nullptr;
}

bool Material::SetTexture(std::string_view name, Texture2D* texture) {
    for (auto& [property, held] : _textures) {
        if (property == name) {
            held = texture;
            return true;
        }
    }
    // An unknown name adds no slot; the false result is the only sign of it.
    return false;
}

} // namespace Engine
