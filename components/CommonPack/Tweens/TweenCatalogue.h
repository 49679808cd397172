/*
 * Compile-time pairs of a menu path and a colour string, which a component's Describe passes to
 * Catalogue to say where it is listed.
 */
#pragma once

#include "runtime/LogicComponent/ComponentCatalogue.h"

namespace Quelmar::Components {

// The Tweens Pack's folders of the editor's catalogue, all in the pack's colour.

constexpr CatalogueFolder TWEENS_COLOR_FOLDER{"Quelmar Components/Tweens Pack/Color", "#C27EFFFF"};
// Lists TweenShake and TweenFollower.
constexpr CatalogueFolder TWEENS_COMPLEX_FOLDER{"Quelmar Components/Tweens Pack/Complex",
                                                "#C27EFFFF"};
constexpr CatalogueFolder TWEENS_POSITION_FOLDER{"Quelmar Components/Tweens Pack/Position",
                                                 "#C27EFFFF"};
constexpr CatalogueFolder TWEENS_QUATERNION_FOLDER{"Quelmar Components/Tweens Pack/Quaternion",
                                                   "#C27EFFFF"};
// Lists both rotation tweens. The colour is written out in each constant, so a new pack colour has
// to be changed in all of them.
constexpr CatalogueFolder TWEENS_ROTATION_FOLDER{"Quelmar Components/Tweens Pack/Rotation",
                                                 "#C27EFFFF"};
constexpr CatalogueFolder TWEENS_VECTOR_FOLDER{"Quelmar Components/Tweens Pack/Vector",
                                               "#C27EFFFF"};

} // namespace Quelmar::Components
