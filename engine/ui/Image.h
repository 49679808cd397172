#pragma once

#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace Engine {

/// Draws a sprite (or a plain colour when it has none) over its rectangle.
class Image : public Graphic {
public:
    Sprite* GetSprite() const { return _sprite.Get(); }
    void SetSprite(Sprite* sprite) { _sprite = sprite; }

    /// Resizes the rectangle to the sprite's size in pixels (nothing without a sprite).
    void SetNativeSize();

private:
    Ref<Sprite> _sprite;
};

} // namespace Engine
