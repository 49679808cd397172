#pragma once

#include "engine/assets/Texture2D.h"
#include "engine/math/Rect.h"
#include "engine/object/Ref.h"
#include "engine/reflect/StoredName.h"
#include "engine/ui/Graphic.h"

namespace Engine {

/// Draws a texture, or a part of it, over its rectangle.
class RawImage : public Graphic {
public:
    static constexpr StoredName<RawImage> STORED_NAME{"Engine.RawImage"};
    static void Describe(TypeBuilder<RawImage>& t);

    Texture2D* GetTexture() const { return _texture.Get(); }
    void SetTexture(Texture2D* texture) { _texture = texture; }
    /// The region of the texture drawn, in texture coordinates 0..1.
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    /// Resizes the rectangle to the drawn part's size in pixels (nothing without a texture).
    void SetNativeSize();

private:
    Ref<Texture2D> _texture;
};

} // namespace Engine
