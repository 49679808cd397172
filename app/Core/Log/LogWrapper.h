#pragma once

#include "app/Core/Interfaces/ILogWrapper.h"
#include "runtime/Utility/IDisposable.h"

#include <cstdio>
#include <filesystem>

namespace Engine {
struct LogEntry;
}

namespace GameApp {

/// The log file "internal.log" in the persistent data folder: every engine log line except
/// warnings, one UTF-8 entry per line followed by "\n" (an assertion's or exception's entry is
/// its text, ": " and its stack trace). `Initialize` deletes the previous run's file and starts a
/// new one; `GetFile` closes it and hands its content out; `Reinitialize` starts a fresh, empty
/// file (what `GetFile` returned has been handed on); `Dispose` closes and deletes it at quit.
/// Failures are logged as warnings and never stop the game. The open file is one per process,
/// shared by every instance. Main thread only.
class LogWrapper : public ILogWrapper, public Quelmar::IDisposable {
public:
    LogWrapper() = default;
    /// Stops copying log lines; the file stays as it is (see `Dispose`).
    ~LogWrapper() override;
    LogWrapper(const LogWrapper&) = delete;
    LogWrapper& operator=(const LogWrapper&) = delete;

    void Initialize() override;
    void Reinitialize() override;
    std::optional<std::vector<std::uint8_t>> GetFile() override;
    void Dispose() override;

    /// The file's full path; empty until `Initialize` ran.
    const std::filesystem::path& LogPath() const { return _logPath; }
    /// Whether entries are being written now.
    static bool IsFileOpen() { return _fileStream != nullptr; }

private:
    void PrepareLogFile();
    void HandleLog(const Engine::LogEntry& entry);
    static bool CloseFile();

    static inline std::FILE* _fileStream = nullptr;
    std::filesystem::path _logPath;
    int _listenerToken = 0;
    bool _listening = false;
};

} // namespace GameApp
