#pragma once

#include <cstdint>

namespace Quelmar::Components {

/// Which pins a set/get component offers for linking ("Quelmar.Components.HideSetGetFlags").
enum class HideSetGetFlags : std::int32_t {
    /// All of them.
    None = 0,
    /// Only `Get` and `ReturnValue`.
    HideSet = 1,
    /// Only `SetExternal`, `SetInternal` and `CompleteSet`.
    HideGet = 2,
};

} // namespace Quelmar::Components
