#pragma once

#include <stdexcept>

namespace Engine {

/// A malformed composite format text ("{", "}", "{a}", "{0"), a placeholder number the argument
/// list does not have, or an invalid numeric format string.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Engine
