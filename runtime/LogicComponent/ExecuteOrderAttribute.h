#pragma once

#include <cstdint>

namespace Quelmar {

/// The execute order of a hook method: hook lists are called in ascending order. A component
/// class gives it in its `Describe` as the attribute "ExecuteOrder" with an int32 value
/// (`.Attribute("ExecuteOrder", -2)`). A hook method without it has `DEFAULT_ORDER`; an
/// overriding method described without its own takes the order of the method it overrides.
struct ExecuteOrderAttribute {
    /// The marker name.
    static constexpr const char* ATTRIBUTE_STR = "ExecuteOrder";
    /// The order of an unmarked hook method: the largest int32.
    static constexpr std::int32_t DEFAULT_ORDER = 2147483647;

    std::int32_t Order = DEFAULT_ORDER;
};

} // namespace Quelmar
