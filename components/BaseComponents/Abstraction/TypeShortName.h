#pragma once

#include <string>
#include <typeinfo>

namespace Quelmar::Components {

/// The short class name of `type` for log lines: its registered name ("Image"), else its C++
/// name without namespaces and template arguments.
std::string TypeShortName(const std::type_info& type);

} // namespace Quelmar::Components
