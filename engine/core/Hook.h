#pragma once

#include "engine/log/Debug.h"

#include <exception>

namespace Engine {

/// Runs one engine hook, logging (at exception level) whatever escapes it, as the engine does:
/// a failing hook never stops the frame.
template <class F>
inline void RunHook(F&& hook) noexcept {
    try {
        hook();
    } catch (const std::exception& error) {
        Debug::LogException(error);
    } catch (...) {
        Debug::LogException("unknown exception");
    }
}

} // namespace Engine
