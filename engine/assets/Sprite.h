#pragma once

#include "engine/assets/Texture2D.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

#include <memory>
#include <string>

namespace Engine {

class AssetSource;

/// A region of a texture drawn by an `Image`. It does not own the texture (a sprite asset's
/// holder keeps its texture alive, see `AssetSource::Resolve`).
class Sprite : public Object {
public:
    Sprite(std::string name, Texture2D* texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
           Vector4 border = {})
        : Object(std::move(name))
        , _texture(texture)
        , _rect(rect)
        , _pivot(pivot)
        , _border(border) {}

    Texture2D* GetTexture() const { return _texture.Get(); }
    /// The region in texture pixels; its size is the sprite's native size.
    const Rect& GetRect() const { return _rect; }
    Vector2 GetPivot() const { return _pivot; }
    /// The edges kept unscaled when the sprite is sliced, in pixels inside the rectangle:
    /// left (x), bottom (y), right (z), top (w). All zero for a sprite that is not sliced.
    Vector4 GetBorder() const { return _border; }

private:
    Ref<Texture2D> _texture;
    Rect _rect;
    Vector2 _pivot;
    Vector4 _border;
};

/// Reads a "Sprite" asset: a JSON file naming the texture asset it cuts from (beside it) and,
/// optionally, the rectangle (the whole texture when left out), the pivot and the borders:
///
///     { "texture": "Atlas", "rect": { "x": 0, "y": 0, "width": 32, "height": 16 },
///       "pivot": { "x": 0.5, "y": 0 }, "border": { "left": 4, "bottom": 4, "right": 4, "top": 4 }
///       }
///
/// Throws, naming the place and the fault, for malformed JSON, a member of the wrong type, a
/// texture that is not there, a rectangle that is empty or leaves the texture, and borders that
/// are negative or overlap.
std::unique_ptr<Object> ReadSpriteAsset(const AssetSource& source);

} // namespace Engine
