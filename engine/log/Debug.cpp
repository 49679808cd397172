/*
 * Delivers log lines to the console and to registered listeners from whichever thread writes them.
 * Debug::Write builds an entry and passes it to Deliver, which copies the callbacks under the lock
 * and runs them after releasing it. Lines from other threads reach threaded listeners at once,
 * while the remaining listeners get them when DispatchQueued empties the queue. LogCapture is a
 * listener that lives as long as its object and collects entries for later queries.
 */
#include "engine/log/Debug.h"

#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>

namespace Engine {

namespace {

constexpr std::size_t kMaxQueuedLines = 10000;

struct Listener {
    int token;
    // True: called on the writing thread, whichever it is. False: lines from threads other than
    // the main one are held for DispatchQueued.
    bool threaded;
    LogListener callback;
};

// The log's shared state. The lock guards everything here; listeners are called outside it.
struct LogState {
    std::mutex mutex;
    std::vector<Listener> listeners;
    std::deque<LogEntry> queuedForMain;
    int nextToken = 1;
    bool console = true;
    // The main thread is whichever thread first calls State(), so the first use of the log has to
    // happen there.
    std::thread::id mainThread = std::this_thread::get_id();
};

LogState& State() {
    // Never deleted, so code that logs while static objects are being destroyed still finds a live
    // state.
    static auto* state = new LogState();
    return *state;
}

// Delivery of a main-thread line that was written by a listener: queued behind the current one.
thread_local bool t_delivering = false;
// Points at a local queue inside Debug::Write and is set exactly while t_delivering is true.
thread_local std::deque<LogEntry>* t_nested = nullptr;

void Deliver(const LogEntry& entry, bool onMain) {
    LogState& state = State();
    // Callbacks are copied so that a listener may add or remove listeners: the mutex is not
    // recursive, and changing the vector would break a running loop over it. Such changes take
    // effect from the next line.
    std::vector<LogListener> now;
    bool console;
    {
        std::lock_guard lock(state.mutex);
        console = state.console;
        for (const auto& l : state.listeners) {
            if (l.threaded || onMain) {
                now.push_back(l.callback);
            }
        }
        if (!onMain) {
            // Bounded: a process that never pumps the main thread must not grow without end.
            if (state.queuedForMain.size() >= kMaxQueuedLines) {
                // The oldest line makes room: with 10000 waiting, the next one pushes out the
                // first.
                state.queuedForMain.pop_front();
            }
            state.queuedForMain.push_back(entry);
        }
    }
    // The console prints at once on the writing thread, also for lines that are queued for the
    // main thread's listeners.
    if (console) {
        // Plain lines are the program's trace and go to standard output; the rest is diagnostics.
        if (entry.type == LogType::Log) {
            std::fprintf(stdout, "%s\n", entry.text.c_str());
        } else {
            std::fprintf(stderr, "%s: %s\n", std::string(LogTypeName(entry.type)).c_str(),
                         entry.text.c_str());
        }
    }
    for (const auto& callback : now) {
        callback(entry);
    }
}

} // namespace

std::string_view LogTypeName(LogType type) {
    switch (type) {
    case LogType::Error:
        return "Error";
    case LogType::Assert:
        return "Assert";
    case LogType::Warning:
        return "Warning";
    case LogType::Log:
        return "Log";
    case LogType::Exception:
        return "Exception";
    }
    // Reached only by a value outside the enum, since each named case returns above.
    return "Log";
}

bool Debug::IsMainThread() {
    return std::this_thread::get_id() == State().mainThread;
}

void Debug::Write(LogType type, std::string_view text, std::string_view stackTrace) {
    LogEntry entry{std::string(text), std::string(stackTrace), type};
    // Queuing instead of recursing keeps the order the same for all listeners: if the first
    // listener answers A by writing B, the second still sees A before B. It also spares a listener
    // that logs from re-entering itself.
    if (t_delivering) {
        // A listener wrote a line: deliver it after the one being delivered.
        t_nested->push_back(std::move(entry));
        return;
    }
    bool onMain = IsMainThread();
    std::deque<LogEntry> nested;
    t_delivering = true;
    t_nested = &nested;
    try {
        Deliver(entry, onMain);
        // Delivering a nested line may queue further ones, so this runs until none are left. They
        // come from this same thread, so onMain still holds.
        while (!nested.empty()) {
            LogEntry next = std::move(nested.front());
            nested.pop_front();
            Deliver(next, onMain);
        }
    } catch (...) {
        // Both must be reset before the exception leaves, because t_nested points at a local that
        // is about to go. Nested lines still waiting are dropped with it.
        t_delivering = false;
        t_nested = nullptr;
        throw;
    }
    t_delivering = false;
    t_nested = nullptr;
}

void Debug::Log(std::string_view text) {
    Write(LogType::Log, text);
}
void Debug::LogWarning(std::string_view text) {
    Write(LogType::Warning, text);
}
void Debug::LogError(std::string_view text) {
    Write(LogType::Error, text);
}
void Debug::LogAssertion(std::string_view text) {
    Write(LogType::Assert, text);
}
void Debug::LogException(const std::exception& error) {
    Write(LogType::Exception, error.what());
}
void Debug::LogException(std::string_view text) {
    Write(LogType::Exception, text);
}

int Debug::AddListener(LogListener listener) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Tokens start at 1 and are counted under the lock, shared by both kinds of listener, so
    // RemoveListener needs only the number.
    int token = state.nextToken++;
    state.listeners.push_back(Listener{token, false, std::move(listener)});
    return token;
}

int Debug::AddThreadedListener(LogListener listener) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    int token = state.nextToken++;
    state.listeners.push_back(Listener{token, true, std::move(listener)});
    return token;
}

void Debug::RemoveListener(int token) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // A token that matches no listener removes nothing.
    std::erase_if(state.listeners, [token](const Listener& l) { return l.token == token; });
}

void Debug::DispatchQueued() {
    LogState& state = State();
    std::deque<LogEntry> lines;
    std::vector<LogListener> mainListeners;
    {
        std::lock_guard lock(state.mutex);
        // Swapping empties the queue in one step, so other threads can go on queuing while
        // callbacks run; their lines wait for the next call.
        lines.swap(state.queuedForMain);
        for (const auto& l : state.listeners) {
            // Threaded listeners are left out because they got these lines when they were written.
            // The list is read now, so a listener added after a line was queued still receives it.
            if (!l.threaded) {
                mainListeners.push_back(l.callback);
            }
        }
    }
    for (const auto& entry : lines) {
        for (const auto& callback : mainListeners) {
            callback(entry);
        }
    }
}

void Debug::SetConsoleOutput(bool enabled) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.console = enabled;
}

LogCapture::LogCapture(bool silenceConsole) {
    {
        LogState& state = State();
        // This lock sits in its own block because SetConsoleOutput and AddListener take the same
        // mutex, and holding it into those calls would deadlock.
        std::lock_guard lock(state.mutex);
        _previousConsole = state.console;
    }
    if (silenceConsole) {
        Debug::SetConsoleOutput(false);
    }
    // Registered as a non-threaded listener, so lines from other threads show up only after
    // DispatchQueued. The callback holds this, so the object must stay at its address until it is
    // destroyed.
    _token = Debug::AddListener([this](const LogEntry& entry) { _entries.push_back(entry); });
}

LogCapture::~LogCapture() {
    Debug::RemoveListener(_token);
    // Puts back the setting saved at construction, so nested captures have to end in reverse order
    // for the first setting to return.
    Debug::SetConsoleOutput(_previousConsole);
}

std::vector<std::string> LogCapture::Texts(LogType type) const {
    std::vector<std::string> texts;
    for (const auto& e : _entries) {
        if (e.type == type) {
            texts.push_back(e.text);
        }
    }
    return texts;
}

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> texts;
    for (const auto& e : _entries) {
        texts.push_back(e.text);
    }
    return texts;
}

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& e : _entries) {
        // Compares the whole text: "file missing" is not found by searching for "missing".
        if (e.text == text) {
            return true;
        }
    }
    return false;
}

} // namespace Engine
