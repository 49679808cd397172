#pragma once

#include <cstdint>

namespace Engine {

/// The declared access of a described field or method. In lookups a type lists its own members of
/// every access and its bases' public and protected ones; base-class private members are found only
/// by the lookups that say so.
enum class MemberAccess : std::uint8_t { Public, Protected, Private };

} // namespace Engine
