#pragma once

#include <cstdint>

namespace Quelmar::Components {

/// The axes a transform tween moves or turns along ("Quelmar.Components.Space").
enum class Space : std::int32_t {
    /// The world's axes.
    World = 0,
    /// The object's own axes.
    Self = 1,
};

} // namespace Quelmar::Components
