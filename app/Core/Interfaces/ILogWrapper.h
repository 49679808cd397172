#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace GameApp {

/// The log file service: a copy of the log lines in the file "internal.log" that can be sent to
/// support.
class ILogWrapper {
public:
    virtual ~ILogWrapper() = default;

    /// Deletes and reopens the log file and starts copying log lines into it.
    virtual void Initialize() = 0;
    /// Opens the log file for writing again after `GetFile`.
    virtual void Reinitialize() = 0;
    /// Closes the log file and returns its whole content, or nothing when it cannot be read.
    virtual std::optional<std::vector<std::uint8_t>> GetFile() = 0;
};

} // namespace GameApp
