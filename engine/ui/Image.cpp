/*
 * Resizes through `SetSize`, so the anchors stay and only `sizeDelta` changes to fit the sprite.
 */
#include "engine/ui/Image.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Image::SetNativeSize() {
    if (const Sprite* sprite = GetSprite()) {
        GetRectTransform().SetSize(sprite->GetRect().Size());
    }
}

} // namespace Engine
