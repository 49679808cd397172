#pragma once

#include <stdexcept>

namespace Quelmar {

/// An operation reached for an object that is not there (an unbound variable link, a null
/// argument), raised to the caller.
class NullReferenceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

} // namespace Quelmar
