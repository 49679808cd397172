#pragma once

#include "engine/assets/Texture2D.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

#include <string>

namespace Engine {

/// A region of a texture drawn by an `Image`. It does not own the texture.
class Sprite : public Object {
public:
    Sprite(std::string name, Texture2D* texture, Rect rect, Vector2 pivot = {0.5f, 0.5f})
        : Object(std::move(name))
        , _texture(texture)
        , _rect(rect)
        , _pivot(pivot) {}

    Texture2D* GetTexture() const { return _texture.Get(); }
    /// The region in texture pixels; its size is the sprite's native size.
    const Rect& GetRect() const { return _rect; }
    Vector2 GetPivot() const { return _pivot; }

private:
    Ref<Texture2D> _texture;
    Rect _rect;
    Vector2 _pivot;
};

} // namespace Engine
