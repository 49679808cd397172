/*
 * Keeps the shader's properties in one list per kind and finds them by name, entry by entry. Only
 * the Declare methods add entries: a setter for an unknown name changes nothing and returns false,
 * and a getter returns a default. A property must therefore be declared before a value can be set.
 * The main colour lives outside these lists.
 */
#include "engine/assets/Material.h"

#include <algorithm>

namespace Engine {

namespace {

// Yields a pointer into the list, to a const entry when the list is const. Declaring another
// property of that kind may move the entries, so the pointer must not be kept.
template <class List>
auto* FindNamed(List& list, std::string_view name) {
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const auto& entry) { return entry.name == name; });
    return it != list.end() ? &*it : nullptr;
}

} // namespace

// Goes through DeclareTexture, so a name listed twice gets one slot.
Material::Material(std::string name, std::vector<std::string> textureProperties)
    : Object(std::move(name)) {
    for (std::string& property : textureProperties) {
        DeclareTexture(std::move(property));
    }
}

// The base is built from a new name, not copied; copying a copy adds the suffix again. A new
// member must be added to this list by hand, or copies will start with its default.
Material::Material(const Material& other)
    : Object(other.GetName() + " (Instance)")
    , _shader(other._shader)
    , _textures(other._textures)
    , _colors(other._colors)
    , _floats(other._floats)
    , _color(other._color) {}

// Overwriting the entry in place keeps names unique within the list, which matters because a
// search stops at the first match.
void Material::DeclareColor(std::string name, const Color& value) {
    if (auto* found = FindNamed(_colors, name)) {
        found->value = value;
        return;
    }
    _colors.push_back({std::move(name), value});
}

void Material::DeclareFloat(std::string name, float value) {
    if (auto* found = FindNamed(_floats, name)) {
        found->value = value;
        return;
    }
    _floats.push_back({std::move(name), value});
}

// Declaring a texture again leaves its slot alone, with texture, offset and scale kept, unlike
// colours and floats, which take the new value.
void Material::DeclareTexture(std::string name) {
    if (FindTexture(name) == nullptr) {
        _textures.push_back(TextureSlot{std::move(name), Ref<Texture2D>(), {}, {1.0f, 1.0f}});
    }
}

Material::TextureSlot* Material::FindTexture(std::string_view name) {
    return FindNamed(_textures, name);
}

const Material::TextureSlot* Material::FindTexture(std::string_view name) const {
    return FindNamed(_textures, name);
}

// Looks at textures only; a name declared just as a colour or float gives false.
bool Material::HasProperty(std::string_view name) const {
    return FindTexture(name) != nullptr;
}

bool Material::HasColor(std::string_view name) const {
    return FindNamed(_colors, name) != nullptr;
}

bool Material::HasFloat(std::string_view name) const {
    return FindNamed(_floats, name) != nullptr;
}

Texture2D* Material::GetTexture(std::string_view name) const {
    const TextureSlot* slot = FindTexture(name);
    return slot != nullptr ? slot->texture.Get() : nullptr;
}

bool Material::SetTexture(std::string_view name, Texture2D* texture) {
    TextureSlot* slot = FindTexture(name);
    if (slot == nullptr) {
        return false;
    }
    slot->texture = texture;
    return true;
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
    const TextureSlot* slot = FindTexture(name);
    return slot != nullptr ? slot->offset : Vector2();
}

bool Material::SetTextureOffset(std::string_view name, Vector2 offset) {
    TextureSlot* slot = FindTexture(name);
    if (slot == nullptr) {
        return false;
    }
    slot->offset = offset;
    return true;
}

Vector2 Material::GetTextureScale(std::string_view name) const {
    const TextureSlot* slot = FindTexture(name);
    return slot != nullptr ? slot->scale : Vector2(1.0f, 1.0f);
}

bool Material::SetTextureScale(std::string_view name, Vector2 scale) {
    TextureSlot* slot = FindTexture(name);
    if (slot == nullptr) {
        return false;
    }
    slot->scale = scale;
    return true;
}

// Reads the declared colours only: an undeclared name gives white even when the main colour is
// something else.
Color Material::GetColor(std::string_view name) const {
    const auto* found = FindNamed(_colors, name);
    return found != nullptr ? found->value : Color::White;
}

bool Material::SetColor(std::string_view name, const Color& color) {
    auto* found = FindNamed(_colors, name);
    if (found == nullptr) {
        return false;
    }
    found->value = color;
    return true;
}

// A result of 0 may also be a declared value; HasFloat tells the two apart.
float Material::GetFloat(std::string_view name) const {
    const auto* found = FindNamed(_floats, name);
    return found != nullptr ? found->value : 0.0f;
}

bool Material::SetFloat(std::string_view name, float value) {
    auto* found = FindNamed(_floats, name);
    if (found == nullptr) {
        return false;
    }
    found->value = value;
    return true;
}

} // namespace Engine
