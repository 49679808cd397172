/*
 * Asks the platform layer about an installed package and turns a `std::exception` into a log line
 * and false, so callers cannot tell a failed query from an absent package.
 */
#include "app/Core/Utils/Native.h"

#include "engine/log/Debug.h"
#include "engine/services/NativePlatform.h"

#include <exception>
#include <string>

namespace Quelmar::Utils {

bool Native::PackageInstalled(std::string_view packageName) {
    try {
        return Engine::NativePlatform::Current().HasLaunchIntent(packageName);
    } catch (const std::exception& error) {
        Engine::Debug::Log("<Native>: PackageInstalled request failed [" +
                           std::string(error.what()) + "]");
        return false;
    }
}

} // namespace Quelmar::Utils
