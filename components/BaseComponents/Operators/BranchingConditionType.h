#pragma once

#include <cstdint>

namespace Quelmar::Components {

/// The comparison a concrete condition operator applies
/// ("Quelmar.Components.BranchingConditionType").
enum class BranchingConditionType : std::int32_t {
    Equal = 0,
    Less = 1,
    More = 2,
    MoreEqual = 3,
    LessEqual = 4,
};

} // namespace Quelmar::Components
