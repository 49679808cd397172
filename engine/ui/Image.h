#pragma once

#include "engine/object/Ref.h"
#include "engine/reflect/StoredName.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UnitFraction.h"

namespace Engine {

/// Draws a sprite (or a plain colour when it has none) over its rectangle: stretched, nine-sliced
/// by the sprite's border, or filled up to `FillAmount` (a progress bar or a radial timer).
class Image : public Graphic {
public:
    static constexpr StoredName<Image> STORED_NAME{"Engine.Image"};
    static void Describe(TypeBuilder<Image>& t);

    enum class Type {
        Simple,
        Sliced,
        Filled,
    };
    /// The direction a filled image grows in.
    enum class FillMethod {
        Horizontal,
        Vertical,
        Radial90,
        Radial180,
        Radial360,
    };

    Type type = Type::Simple;
    bool preserveAspect = false;
    FillMethod fillMethod = FillMethod::Radial360;
    /// The edge or corner the fill starts from (0 is left, bottom or the first corner).
    int fillOrigin = 0;
    bool fillClockwise = true;

    /// The drawn part of a filled image, 0..1.
    float FillAmount() const { return _fillAmount.value; }
    /// Clamps to 0..1 (NaN is 0).
    void SetFillAmount(float amount) { _fillAmount = UnitFraction::Clamped(amount); }

    Sprite* GetSprite() const { return _sprite.Get(); }
    void SetSprite(Sprite* sprite) { _sprite = sprite; }

    /// Resizes the rectangle to the sprite's size in pixels (nothing without a sprite).
    void SetNativeSize();

private:
    Ref<Sprite> _sprite;
    UnitFraction _fillAmount;
};

} // namespace Engine
