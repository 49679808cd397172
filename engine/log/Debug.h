#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// Kinds of log line, as the logging listeners see them.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

/// Name of a log kind ("Error", "Assert", "Warning", "Log", "Exception").
std::string_view LogTypeName(LogType type);

/// One log line as delivered to listeners.
struct LogEntry {
    std::string text;
    std::string stackTrace;
    LogType type = LogType::Log;
};

using LogListener = std::function<void(const LogEntry&)>;

/// The process-wide log. Any thread may write. Threaded listeners are called on the writing
/// thread, inside the write; main-thread listeners are called inside the write when it happens on
/// the main thread, and for lines from other threads when the player next calls
/// `DispatchQueued` on the main thread. Listeners may write further lines (they are delivered
/// after the current one, not nested) but must not add or remove listeners from inside a call.
class Debug {
public:
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    static void LogAssertion(std::string_view text);
    /// Logs an exception's message at exception level, as the player does for what escapes a hook.
    static void LogException(const std::exception& error);
    static void LogException(std::string_view text);
    static void Write(LogType type, std::string_view text, std::string_view stackTrace = {});

    /// Listener tokens are returned so a listener can be removed again.
    static int AddListener(LogListener listener);
    static int AddThreadedListener(LogListener listener);
    static void RemoveListener(int token);

    /// Delivers lines written on other threads to the main-thread listeners. Main thread only.
    static void DispatchQueued();

    /// Whether lines are also printed to the standard error stream (on by default).
    static void SetConsoleOutput(bool enabled);

    static bool IsMainThread();
};

/// Records every line written while it lives (for tests); optionally keeps them off the console.
class LogCapture {
public:
    explicit LogCapture(bool silenceConsole = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return _entries; }
    /// Texts of the lines of one kind, in order.
    std::vector<std::string> Texts(LogType type) const;
    /// Texts of every line, in order.
    std::vector<std::string> Texts() const;
    /// Whether any line's text equals `text`.
    bool Contains(std::string_view text) const;
    void Clear() { _entries.clear(); }

private:
    std::vector<LogEntry> _entries;
    int _token;
    bool _previousConsole;
};

} // namespace Engine
