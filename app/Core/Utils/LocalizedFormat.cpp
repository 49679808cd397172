/*
 * Wraps `StringExt::Fmt` so that a `FormatError` ends in a log line and the raw text; "{0} of {1}"
 * with one argument comes back braces and all. Other exceptions pass through.
 */
#include "app/Core/Utils/LocalizedFormat.h"

#include "engine/log/Debug.h"
#include "engine/text/FormatError.h"
#include "runtime/Utility/StringExt.h"

namespace Quelmar::Utils {

std::string LocalizedFormat::Fmt(std::string_view text, std::span<const Engine::Value> args) {
    try {
        return StringExt::Fmt(text, args);
    } catch (const Engine::FormatError& error) {
        Engine::Debug::LogError("[LocalizedFormat]: text does not format [" + std::string(text) +
                                "]: " + error.what());
        return std::string(text);
    }
}

} // namespace Quelmar::Utils
