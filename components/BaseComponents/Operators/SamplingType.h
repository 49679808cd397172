#pragma once

#include <cstdint>

namespace Quelmar::Components {

/// How an array sampler picks the next item ("Quelmar.Components.SamplingType").
enum class SamplingType : std::int32_t {
    /// In index order.
    Sequence = 0,
    /// Any item, each step on its own; never completes.
    Random = 1,
    /// Every item once per pass, in a freshly shuffled order.
    Shuffle = 2,
};

} // namespace Quelmar::Components
