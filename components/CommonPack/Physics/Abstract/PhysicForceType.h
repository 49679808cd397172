#pragma once

#include <cstdint>

namespace Quelmar::Components {

/// Which force inputs a force component offers ("Quelmar.Components.PhysicForceType").
enum class PhysicForceType : std::int32_t { Force = 0, RelativeForce = 1, ForceAtPos = 2 };

} // namespace Quelmar::Components
