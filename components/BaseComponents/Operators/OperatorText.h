#pragma once

#include "engine/reflect/Value.h"
#include "engine/text/Format.h"
#include "engine/text/FormatArg.h"
#include "runtime/Utility/StringExt.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace Quelmar::Components {

// Texts of the operator bases' log lines: a primitive type by its short or namespaced
// primitive name ("Int32", "System.Single"), values as the composite format prints them.

/// The short name of `type`: the platform's name for the primitive types and text ("Int32",
/// "Single", "String", "Object" for `Engine::Value`), else the registered short name, else the
/// C++ name without namespaces.
std::string OperatorTypeName(const std::type_info& type);

/// The full name of `type`: "System." and the short name for the primitive types and text, else
/// the registered full name, else the C++ name.
std::string OperatorTypeFullName(const std::type_info& type);

/// The full name of the class of the object `value` holds; "null" for null.
std::string OperatorValueTypeName(const Engine::Value& value);

/// Logs the error of an operator whose variable link `link` no variable was bound to.
void LogVariableNotBound(std::string_view component, std::string_view link);

/// `value` as the composite format prints it ("3", "0.5", "True"); an object by its class name,
/// a value with no printed form as nothing.
template <class T>
std::string OperatorValueText(const T& value) {
    if constexpr (std::is_constructible_v<Engine::FormatArg, const T&>) {
        return Engine::Format("{0}", value);
    } else if constexpr (std::is_same_v<T, Engine::Value> || Engine::HasValueForm<T>) {
        return StringExt::Fmt("{0}", value);
    } else {
        return {};
    }
}

/// The full name of the class of `value`: for an `Engine::Value` the class of what it holds.
template <class T>
std::string OperatorValueTypeName(const T& value) {
    if constexpr (std::is_same_v<T, Engine::Value>) {
        return OperatorValueTypeName(static_cast<const Engine::Value&>(value));
    } else {
        return OperatorTypeFullName(typeid(T));
    }
}

} // namespace Quelmar::Components
