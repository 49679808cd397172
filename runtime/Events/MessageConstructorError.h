#pragma once

#include "engine/reflect/ReflectError.h"

namespace Quelmar {

/// No public constructor of a message class takes the given arguments (also: no parameterless
/// one for a raise without arguments, or the class is not registered). Nothing was raised.
class MissingConstructorError : public Engine::ReflectError {
public:
    using Engine::ReflectError::ReflectError;
};

/// Several public constructors of a message class take the given arguments and none is more
/// specific than all the others. Nothing was raised.
class AmbiguousConstructorError : public Engine::ReflectError {
public:
    using Engine::ReflectError::ReflectError;
};

} // namespace Quelmar
