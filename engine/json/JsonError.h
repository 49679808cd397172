#pragma once

#include <stdexcept>

namespace Engine {

/// A JSON text that does not parse, or nesting deeper than `JsonMaxDepth`.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The deepest nesting of arrays and objects that JSON input may have. Our records are shallow;
/// the bound keeps hostile input from exhausting the stack.
inline constexpr int JsonMaxDepth = 64;

} // namespace Engine
