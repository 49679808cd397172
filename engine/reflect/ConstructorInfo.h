#pragma once

#include "engine/reflect/TypeRef.h"
#include "engine/reflect/Value.h"

#include <span>
#include <vector>

namespace Engine {

class TypeInfo;
template <class T>
class TypeBuilder;

/// One described public constructor of a plain class or value struct (message classes).
/// Choosing among several constructors for an argument array is the caller's rule; this only
/// describes the parameters and builds.
class ConstructorInfo {
public:
    const TypeInfo& DeclaringType() const { return *_declaringType; }
    std::span<const TypeRef> Parameters() const { return _parameters; }

    /// Builds a new instance from `arguments`, each converted with `ConvertValue` rules (a class
    /// instance may be of a class derived from the parameter's). A class gives an `Instance`
    /// value (a new shared object), a value struct a `Struct` value. Throws `ReflectError` for a
    /// wrong argument count and `BadValueCast` for an argument that does not fit; whatever the
    /// constructor throws reaches the caller.
    Value Invoke(std::span<const Value> arguments) const { return _invoke(*this, arguments); }

private:
    template <class T>
    friend class TypeBuilder;
    friend class TypeRegistry;

    const TypeInfo* _declaringType = nullptr;
    std::vector<TypeRef> _parameters;
    Value (*_invoke)(const ConstructorInfo&, std::span<const Value>) = nullptr;
};

} // namespace Engine
