#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace GameApp {

/// The log file service: copies the engine's log lines into "internal.log" in the persistent
/// data folder so that support can receive it. Main thread only.
class ILogWrapper {
public:
    virtual ~ILogWrapper() = default;

    /// Starts the log file (once per service; later calls do nothing).
    virtual void Initialize() = 0;
    /// Opens the log file for writing again after `GetFile`.
    virtual void Reinitialize() = 0;
    /// Closes the log file and returns its whole content; nothing when it cannot be read.
    virtual std::optional<std::vector<std::uint8_t>> GetFile() = 0;
};

} // namespace GameApp
