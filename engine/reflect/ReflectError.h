#pragma once

#include <stdexcept>
#include <string>
#include <typeinfo>

namespace Engine {

/// A misuse of the type registry: a duplicate or incomplete registration, a lookup of something
/// that was never described, a call with the wrong number of arguments.
class ReflectError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A `Value` read or converted as a type it does not hold and does not convert to.
class BadValueCast : public ReflectError {
public:
    using ReflectError::ReflectError;
};

/// The readable C++ name of a type ("Engine::Object"), for error texts.
std::string CppTypeName(const std::type_info& type);

} // namespace Engine
