#pragma once

#include <cstdint>

namespace Quelmar::Components {

/// The vector size a vector operator works on ("Quelmar.Components.VectorType"). The stored
/// constant names are "_Vector2", "_Vector3" and "_Vector4"; C++ reserves names of an underscore
/// and a capital, so the enumerators drop the underscore.
enum class VectorType : std::int32_t {
    Vector2 = 0,
    Vector3 = 1,
    Vector4 = 2,
};

} // namespace Quelmar::Components
