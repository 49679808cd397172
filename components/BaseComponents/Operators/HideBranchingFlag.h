#pragma once

#include <cstdint>

namespace Quelmar::Components {

/// Which input pins a comparison offers for linking ("Quelmar.Components.HideBranchingFlag").
enum class HideBranchingFlag : std::int32_t {
    /// `CompareWithInternal`, `FirstCompareValue` and `SecondCompareValue`.
    None = 0,
    /// Only the pair `FirstCompareValue`, `SecondCompareValue`.
    HideInternal = 1,
    /// Only `CompareWithInternal`.
    HideExternal = 2,
};

} // namespace Quelmar::Components
