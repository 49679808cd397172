#pragma once

#include <string_view>

namespace Quelmar::Utils {

/// Questions about the device beyond the game.
struct Native {
    /// Whether the package manager has a launch intent for `packageName`. A failing query is
    /// logged as "<Native>: PackageInstalled request failed [{message}]" and gives false.
    static bool PackageInstalled(std::string_view packageName);
};

} // namespace Quelmar::Utils
