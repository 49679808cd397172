#pragma once

#include "runtime/LogicComponent/IOutputPointParse.h"
#include "runtime/LogicComponent/OutputPoint.h"
#include "runtime/Utility/TweenLoopType.h"

namespace Quelmar::Components {

/// The output pins of a value tween: `Value` always, `Complete` only for a `Once` run (a `Loop` or
/// `PingPong` run never completes, so it does not offer the pin).
template <class T>
OutputPointMap TweenOutputPoints(OUTPUT_POINT<T>& value, OUTPUT_POINT<>& complete,
                                 TweenLoopType loopType) {
    OutputPointMap map;
    map.emplace("Value", value);
    if (loopType == TweenLoopType::Once) {
        map.emplace("Complete", complete);
    }
    return map;
}

} // namespace Quelmar::Components
