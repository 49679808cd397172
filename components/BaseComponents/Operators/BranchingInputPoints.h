#pragma once

#include "components/BaseComponents/Operators/HideBranchingFlag.h"
#include "runtime/LogicComponent/IInputPointParse.h"

namespace Quelmar::Components {

/// The input pins a comparison offers for `flag`, each standing for the pin field of its name:
/// all three for `None`, the external pair for `HideInternal`, `CompareWithInternal` for
/// `HideExternal`, none for any other value.
inline InputPointMap BranchingInputPoints(HideBranchingFlag flag) {
    InputPointMap map;
    switch (flag) {
    case HideBranchingFlag::None:
        map.emplace("CompareWithInternal", FieldMarker{});
        map.emplace("FirstCompareValue", FieldMarker{});
        map.emplace("SecondCompareValue", FieldMarker{});
        break;
    case HideBranchingFlag::HideInternal:
        map.emplace("FirstCompareValue", FieldMarker{});
        map.emplace("SecondCompareValue", FieldMarker{});
        break;
    case HideBranchingFlag::HideExternal:
        map.emplace("CompareWithInternal", FieldMarker{});
        break;
    }
    return map;
}

} // namespace Quelmar::Components
