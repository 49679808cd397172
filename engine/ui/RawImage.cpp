/*
 * Sizes the rectangle to the drawn part of the texture: 256 pixels across with `uvRect.Width` 0.5
 * give a width of 128.
 */
#include "engine/ui/RawImage.h"

#include "engine/assets/Texture2D.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void RawImage::SetNativeSize() {
    if (const Texture2D* texture = GetTexture()) {
        GetRectTransform().SetSize({static_cast<float>(texture->GetWidth()) * uvRect.Width,
                                    static_cast<float>(texture->GetHeight()) * uvRect.Height});
    }
}

} // namespace Engine
