/*
 * Builds the type names and the unbound-link error text that operators put in their log lines. A
 * type's name is sought first in a fixed table of primitives, then among the registered types, and
 * last taken from the C++ type, so a miss falls through and does not fail. A held value takes a
 * different path: null is answered at once, and the registry is asked about the object before its
 * C++ type is tried.
 */
#include "components/BaseComponents/Operators/OperatorText.h"

#include "components/BaseComponents/Abstraction/TypeShortName.h"
#include "engine/log/Debug.h"
#include "engine/reflect/ReflectError.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/Utility/AssemblyHelper.h"

#include <cstdint>
#include <typeindex>

namespace Quelmar::Components {

namespace {

struct PlatformName {
    const std::type_info* Type;
    const char* Name;
};

// Entries match the exact C++ type only: plain `char` is distinct from both `std::int8_t` and
// `std::uint8_t`, so it finds no row here.
const PlatformName PLATFORM_NAMES[] = {
    {&typeid(bool), "Boolean"},       {&typeid(char16_t), "Char"},
    {&typeid(std::int8_t), "SByte"},  {&typeid(std::uint8_t), "Byte"},
    {&typeid(std::int16_t), "Int16"}, {&typeid(std::uint16_t), "UInt16"},
    {&typeid(std::int32_t), "Int32"}, {&typeid(std::uint32_t), "UInt32"},
    {&typeid(std::int64_t), "Int64"}, {&typeid(std::uint64_t), "UInt64"},
    {&typeid(float), "Single"},       {&typeid(double), "Double"},
    {&typeid(std::string), "String"}, {&typeid(Engine::Value), "Object"},
};

const char* FindPlatformName(const std::type_info& type) {
    for (const PlatformName& entry : PLATFORM_NAMES) {
        // Compares the `type_info` objects by value, because one type may have several such
        // objects across shared libraries.
        if (*entry.Type == type) {
            return entry.Name;
        }
    }
    return nullptr;
}

} // namespace

std::string OperatorTypeName(const std::type_info& type) {
    if (const char* name = FindPlatformName(type)) {
        return name;
    }
    return TypeShortName(type);
}

std::string OperatorTypeFullName(const std::type_info& type) {
    if (const char* name = FindPlatformName(type)) {
        // `float` is found as "Single" and returned as "System.Single"; `OperatorTypeName` returns
        // the same entry without the prefix.
        return std::string("System.") + name;
    }
    if (const Engine::TypeInfo* info = AssemblyHelper::Registry().Find(std::type_index(type))) {
        return info->FullName();
    }
    return Engine::CppTypeName(type);
}

std::string OperatorValueTypeName(const Engine::Value& value) {
    if (value.IsNull()) {
        return "null";
    }
    // The registry knows the dynamic class of an engine object; the C++ type would be its base.
    if (const Engine::TypeInfo* info = AssemblyHelper::Registry().TypeOf(value)) {
        return info->FullName();
    }
    return OperatorTypeFullName(value.CppType());
}

// Only logs and returns, so stopping the operation is left to the caller.
void LogVariableNotBound(std::string_view component, std::string_view link) {
    Engine::Debug::LogError(
        Engine::Format("[Quelmar]: LogicComponent [{0}] error, variable link [{1}] is not bound",
                       component, link));
}

} // namespace Quelmar::Components
