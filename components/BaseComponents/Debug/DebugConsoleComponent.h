#pragma once

#include "engine/input/KeyCode.h"
#include "engine/log/Debug.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/StoredName.h"
#include "engine/ui/GuiStyle.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/Utility/IDisposable.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Quelmar::Components {

/// An on-screen console of the process's log lines ("Quelmar.Components.DebugConsoleComponent").
///
/// With `State` on, the construction hook subscribes to every log line of the process, on the
/// thread that writes it; each line is formatted with its kind's colour (and its stack trace
/// with `ShowStackTrace`) and kept, at most `MaxLogCount` lines (at least one), the newest first
/// with `LastAsFirst`. Disposal (graph teardown) and destruction withdraw the subscription.
/// Three touches toggle the console when their count becomes three; while shown, the GUI hook
/// draws the kept lines in a scroll view over the bottom `PartOfHeightScreen` of the screen.
/// The lines are guarded by a lock that the log handler and the GUI hook's copy take; the rest
/// is main-thread state.
class DebugConsoleComponent : public LogicComponent, public IDisposable {
public:
    bool State = true;
    bool ShowStackTrace = false;
    bool LastAsFirst = true;
    std::int32_t MaxLogCount = 20;
    float PartOfHeightScreen = 0.3f;
    /// Stored for the editor; nothing reads it.
    Engine::KeyCode KeyForShowConsole = Engine::KeyCode::None;

    /// One kept line: {0} the kind's colour, {1} its name, {2} the text.
    static constexpr const char* _baseLogStr =
        "<size=14>[<color={0}><b>{1}</b></color>]: {2}</size>";
    /// The stack trace appended to a line: {0} the trace.
    static constexpr const char* _traceStackStr =
        "[<color=white><b>Stack</b></color>]: <color=grey>{0}</color>";

    DebugConsoleComponent();
    ~DebugConsoleComponent() override;

    void Constructor() override;
    void Dispose() override;

    /// Keeps one log line; any thread.
    void LogMessageReceivedHandler(const std::string& text, const std::string& stackTrace,
                                   Engine::LogType type);
    /// The frame hook: toggles the console on the frame the touch count becomes three.
    void OnFrameHook();
    /// The GUI hook: draws the console while it is shown.
    void OnGUIHook();
    /// Makes the line style (the skin's text area with rich text) on the first call.
    void PrepareGUIStyle();

    /// A copy of the kept lines, in display order.
    std::vector<std::string> Lines() const;
    bool IsShown() const { return _showConsole; }

    static constexpr Engine::StoredName<DebugConsoleComponent> STORED_NAME{
        "Quelmar.Components.DebugConsoleComponent"};
    static void Describe(Engine::TypeBuilder<DebugConsoleComponent>& t);

private:
    // Shared with the log listener, which may still run on another thread while the component
    // goes away; the settings are fixed when the subscription is made.
    struct LogLines {
        mutable std::mutex mutex;
        std::deque<std::string> lines;
        bool showStackTrace = false;
        bool lastAsFirst = true;
        std::size_t maxCount = 20;

        void Push(const std::string& text, const std::string& stackTrace, Engine::LogType type);
    };

    void Unsubscribe();

    std::shared_ptr<LogLines> _logStrList;
    int _listenerToken = 0;
    bool _showConsole = false;
    bool _threeTouchesBefore = false;
    Engine::Vector2 _scrollPosition;
    std::optional<Engine::GuiStyle> _consoleLogStrStyle;
};

} // namespace Quelmar::Components
