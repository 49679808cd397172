/*
 * Scales a transform by the entry that NearestAspect picks for the current screen ratio; Awake
 * applies it once, and later screen changes need another call to ApplyAspectData.
 */
#include "app/Core/Helpers/ScaleSetupByResolution.h"

#include "app/Core/Helpers/ScreenRatioChoice.h"
#include "engine/core/Transform.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/reflect/MemberAccess.h"

namespace Quelmar {

// Filled lazily because _aspect can be set after construction, through its description; the const
// method can write the cache since it is mutable.
float ScaleSetupByResolution::AspectData::Ratio() const {
    if (!_ratio) {
        _ratio = _aspect.x / _aspect.y;
    }
    return *_ratio;
}

void ScaleSetupByResolution::AspectData::Describe(Engine::TypeBuilder<AspectData>& t) {
    t.Field("_aspect", &AspectData::_aspect, Engine::MemberAccess::Private).Serialize();
    t.Field("Scale", &AspectData::Scale);
    t.Field("IsDefault", &AspectData::IsDefault);
}

void ScaleSetupByResolution::ApplyAspectData() {
    const AspectData* pick = Layout::NearestAspect(Aspects, DefaultAspect, Layout::ScreenAspect());
    // With the initial aspects, a screen ratio of 2.0 is 0.222 from 16:9 and 0.165 from 2436:1125,
    // so the second entry is picked.
    if (pick == nullptr || pick->IsDefault) {
        return;
    }
    GetTransform().SetLocalScale(pick->Scale);
}

void ScaleSetupByResolution::Awake() {
    ApplyAspectData();
}

void ScaleSetupByResolution::Describe(Engine::TypeBuilder<ScaleSetupByResolution>& t) {
    t.Field("DefaultAspect", &ScaleSetupByResolution::DefaultAspect);
    t.Field("Aspects", &ScaleSetupByResolution::Aspects);
}

} // namespace Quelmar
