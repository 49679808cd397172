#pragma once

#include "engine/math/Vector2.h"

#include <cmath>
#include <limits>
#include <vector>

namespace Quelmar::Layout {

/// The screen's width-to-height ratio from the current player's screen settings (the canvas's
/// screen size), or NaN when the screen has no area.
float ScreenAspect();

/// The entry of `aspects` whose ratio is nearest to `screen`, or null when nothing is to be
/// applied: the screen's ratio equals `defaultAspect`'s exactly, the default is nearer than every
/// entry, or the screen has no ratio (NaN). The candidates are `aspects` followed by the default;
/// the first of equally near candidates wins. `Data` has `float Ratio() const`.
template <class Data>
const Data* NearestAspect(const std::vector<Data>& aspects, Engine::Vector2 defaultAspect,
                          float screen) {
    const float defaultRatio = defaultAspect.x / defaultAspect.y;
    if (std::isnan(screen) || screen == defaultRatio) {
        return nullptr;
    }
    const Data* pick = aspects.empty() ? nullptr : &aspects.front();
    float best = std::numeric_limits<float>::max();
    for (const Data& candidate : aspects) {
        const float difference = std::abs(screen - candidate.Ratio());
        if (difference < best) {
            best = difference;
            pick = &candidate;
        }
    }
    // The default entry closes the candidate list; it wins only when strictly nearer.
    if (std::abs(screen - defaultRatio) < best) {
        return nullptr;
    }
    return pick;
}

} // namespace Quelmar::Layout
