#pragma once

#include "engine/math/Color.h"
#include "engine/object/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Sprite.h"

namespace Engine {

/// Draws a sprite (a region of a texture, see engine/ui/Sprite.h) in the scene, outside any
/// canvas. It refers to the sprite without owning it; a destroyed sprite reads as none.
class SpriteRenderer : public Renderer {
public:
    static constexpr StoredName<SpriteRenderer> STORED_NAME{"Engine.SpriteRenderer"};

    static void Describe(TypeBuilder<SpriteRenderer>& t);

    Sprite* GetSprite() const { return _sprite.Get(); }
    void SetSprite(Sprite* sprite) { _sprite = sprite; }

    /// The tint the sprite is drawn with (white until set); its alpha fades the sprite.
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }

private:
    Ref<Sprite> _sprite;
    Color _color = Color::White;
};

} // namespace Engine
