#pragma once

#include "engine/reflect/Value.h"

#include <span>

namespace Engine {
class ConstructorInfo;
class TypeInfo;
} // namespace Engine

namespace Quelmar {

/// The described public constructor of `type` that `arguments` select, or null for the
/// parameterless construction of a class whose C++ default constructor was not described.
///
/// A constructor takes the arguments when it has as many parameters and each argument is null (a
/// value-type parameter then gets its zero value), or fits its parameter: any argument for a
/// `Value` parameter; a number of the parameter's kind or one that widens to it implicitly (an
/// `Int32` for a `float` or `int64_t`, never a text nor an enum); an enum of that very enum; a
/// struct or callback of that very type; a text for a text; an object or instance of the
/// parameter's class or a registered class derived from it. Of several such constructors the most
/// specific is taken: per argument, a parameter of exactly the argument's type beats any other, a
/// narrower number beats a wider one, a derived class beats its base and anything beats `Value`;
/// a constructor wins when it is at least as specific for every argument and more specific for
/// one. Throws `MissingConstructorError` when none takes the arguments and
/// `AmbiguousConstructorError` when no one wins; allocates nothing unless it throws.
const Engine::ConstructorInfo* SelectMessageConstructor(const Engine::TypeInfo& type,
                                                        std::span<const Engine::Value> arguments);

/// A new instance of `type` built with the constructor that `SelectMessageConstructor` picks (an
/// `Instance` value). Throws what that throws, and what the constructor throws.
Engine::Value ConstructMessage(const Engine::TypeInfo& type,
                               std::span<const Engine::Value> arguments);

} // namespace Quelmar
