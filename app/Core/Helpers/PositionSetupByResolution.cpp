/*
 * Moves a transform to the position of the entry that NearestAspect picks for the current screen
 * ratio. When nothing is picked the transform is left untouched, so a position applied earlier
 * stays in place.
 */
#include "app/Core/Helpers/PositionSetupByResolution.h"

#include "app/Core/Helpers/ScreenRatioChoice.h"
#include "engine/core/Transform.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/reflect/MemberAccess.h"

namespace Quelmar {

float PositionSetupByResolution::AspectData::Ratio() const {
    // The cached ratio is not reset, so a change to _aspect after the first call has no effect. An
    // aspect of 16 by 9 gives about 1.778.
    if (!_ratio) {
        _ratio = _aspect.x / _aspect.y;
    }
    return *_ratio;
}

void PositionSetupByResolution::AspectData::Describe(Engine::TypeBuilder<AspectData>& t) {
    t.Field("_aspect", &AspectData::_aspect, Engine::MemberAccess::Private).Serialize();
    t.Field("Position", &AspectData::Position);
    t.Field("IsLocal", &AspectData::IsLocal);
    t.Field("IsDefault", &AspectData::IsDefault);
}

void PositionSetupByResolution::ApplyAspectData() {
    const AspectData* pick = Layout::NearestAspect(Aspects, DefaultAspect, Layout::ScreenAspect());
    // An entry marked IsDefault competes like the others, but winning means no move. With the
    // initial aspects, a screen ratio of 1.5 is 0.167 from 4:3 and 0.278 from 16:9, so the pick is
    // null.
    if (pick == nullptr || pick->IsDefault) {
        return;
    }
    if (pick->IsLocal) {
        GetTransform().SetLocalPosition(pick->Position);
    } else {
        GetTransform().SetPosition(pick->Position);
    }
}

void PositionSetupByResolution::Awake() {
    ApplyAspectData();
}

void PositionSetupByResolution::Describe(Engine::TypeBuilder<PositionSetupByResolution>& t) {
    t.Field("DefaultAspect", &PositionSetupByResolution::DefaultAspect);
    t.Field("Aspects", &PositionSetupByResolution::Aspects);
}

void PositionSetupByResolutionCustom::Describe(
    Engine::TypeBuilder<PositionSetupByResolutionCustom>& t) {
    // The stored fields come from the base description; this class adds none.
    t.Base<PositionSetupByResolution>();
}

} // namespace Quelmar
