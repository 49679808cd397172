/*
 * Collects log lines from any thread and draws them on screen when the console is toggled on. The
 * construction hook copies the settings into a shared line store and subscribes a listener that
 * pushes into it. The frame hook flips visibility from the touch count, and the GUI hook draws a
 * copy of the store. Only the store is locked; the visibility, touch and scroll state belongs to
 * the hooks.
 */
#include "components/BaseComponents/Debug/DebugConsoleComponent.h"

#include "engine/describe/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Gui.h"
#include "runtime/LogicComponent/ComponentCatalogue.h"
#include "runtime/LogicComponent/EditorAttributes.h"
#include "runtime/LogicComponent/HookKind.h"

#include <algorithm>

namespace Quelmar::Components {

namespace {

// Gives the colour name put into {0} of _baseLogStr. Exceptions share red with errors, and a value
// outside the listed kinds falls through to white.
const char* ColorOf(Engine::LogType type) {
    switch (type) {
    case Engine::LogType::Error:
    case Engine::LogType::Exception:
        return "red";
    case Engine::LogType::Assert:
        return "brown";
    case Engine::LogType::Warning:
        return "yellow";
    case Engine::LogType::Log:
        break;
    }
    return "white";
}

} // namespace

DebugConsoleComponent::DebugConsoleComponent()
    : _logStrList(std::make_shared<LogLines>()) {}

DebugConsoleComponent::~DebugConsoleComponent() {
    Unsubscribe();
}

void DebugConsoleComponent::Constructor() {
    // A non-zero token means a listener is already in place, so a repeated call neither subscribes
    // twice nor refreshes the copied settings.
    if (!State || _listenerToken != 0) {
        return;
    }
    {
        // The settings are filled in before the listener exists, so the first line it pushes
        // already follows them. Later changes to the public fields do not reach the store.
        std::lock_guard lock(_logStrList->mutex);
        _logStrList->showStackTrace = ShowStackTrace;
        _logStrList->lastAsFirst = LastAsFirst;
        // A bound below one would never trim.
        _logStrList->maxCount = static_cast<std::size_t>(std::max<std::int32_t>(MaxLogCount, 1));
    }
    std::shared_ptr<LogLines> lines = _logStrList;
    // The listener captures the shared store and not the component, so a call still running on
    // another thread keeps the store alive after the component is destroyed.
    _listenerToken = Engine::Debug::AddThreadedListener([lines](const Engine::LogEntry& entry) {
        lines->Push(entry.text, entry.stackTrace, entry.type);
    });
}

void DebugConsoleComponent::Dispose() {
    Unsubscribe();
}

// Clearing the token makes a second call do nothing, which lets both Dispose and the destructor
// call this. Lines already kept stay in the store.
void DebugConsoleComponent::Unsubscribe() {
    if (_listenerToken != 0) {
        Engine::Debug::RemoveListener(_listenerToken);
        _listenerToken = 0;
    }
}

void DebugConsoleComponent::LogMessageReceivedHandler(const std::string& text,
                                                      const std::string& stackTrace,
                                                      Engine::LogType type) {
    _logStrList->Push(text, stackTrace, type);
}

void DebugConsoleComponent::LogLines::Push(const std::string& text, const std::string& stackTrace,
                                           Engine::LogType type) {
    // Formatted before the lock is taken, since it uses only the arguments and constants; this
    // keeps the time under the lock short.
    std::string line = Engine::Format(_baseLogStr, ColorOf(type), Engine::LogTypeName(type), text);
    std::lock_guard lock(mutex);
    if (showStackTrace) {
        line += "\n";
        line += Engine::Format(_traceStackStr, stackTrace);
    }
    // Makes room before inserting: with a bound of 20 and 20 kept lines, one is dropped and the
    // new one brings the count back to 20. The bound must be at least one, because with zero the
    // condition would hold even for an empty deque.
    while (lines.size() >= maxCount) {
        // The oldest line sits at the back when the newest goes first, and at the front otherwise,
        // so removal happens at the end opposite to insertion.
        if (lastAsFirst) {
            lines.pop_back();
        } else {
            lines.pop_front();
        }
    }
    if (lastAsFirst) {
        lines.push_front(std::move(line));
    } else {
        lines.push_back(std::move(line));
    }
}

std::vector<std::string> DebugConsoleComponent::Lines() const {
    std::lock_guard lock(_logStrList->mutex);
    return {_logStrList->lines.begin(), _logStrList->lines.end()};
}

void DebugConsoleComponent::OnFrameHook() {
    const Engine::Input* input = Engine::Input::Current();
    // Without a current input the count is treated as not three. For counts 2, 3, 3, 2, 3 over
    // five frames, the console toggles on the second and the fifth.
    bool threeTouches = input != nullptr && input->TouchCount() == 3;
    // Only the frame the third finger lands toggles; holding three fingers does not flicker.
    if (State && threeTouches && !_threeTouchesBefore) {
        _showConsole = !_showConsole;
    }
    // Updated even while State is off, so switching State on with three fingers already down does
    // not toggle.
    _threeTouchesBefore = threeTouches;
}

void DebugConsoleComponent::PrepareGUIStyle() {
    if (!_consoleLogStrStyle) {
        _consoleLogStrStyle = Engine::Gui::Skin().textArea;
        // The kept lines contain size, colour and bold tags, which would be drawn as plain text
        // without rich text.
        _consoleLogStrStyle->richText = true;
    }
}

void DebugConsoleComponent::OnGUIHook() {
    if (!State || !_showConsole) {
        return;
    }
    PrepareGUIStyle();
    // Drawn from a copy: a line logged while drawing must not change the list being walked.
    std::vector<std::string> lines = Lines();
    Engine::Vector2 screen = Engine::Canvas::ScreenSize();
    float height = PartOfHeightScreen * screen.y;
    // Screen y grows downwards here, so the area starts below the uncovered part: for a height of
    // 1000 and a part of 0.3 it starts at 700 and is 300 high.
    Engine::Gui::BeginArea({0.0f, (1.0f - PartOfHeightScreen) * screen.y, screen.x, height},
                           Engine::Gui::Skin().box);
    // The returned position is stored and passed in again on the next call; otherwise scrolling
    // would be lost between calls.
    _scrollPosition = Engine::Gui::BeginScrollView(_scrollPosition);
    for (const std::string& line : lines) {
        Engine::Gui::TextArea(line, *_consoleLogStrStyle);
    }
    // The scroll view was opened inside the area, so it is closed first.
    Engine::Gui::EndScrollView();
    Engine::Gui::EndArea();
}

void DebugConsoleComponent::Describe(Engine::TypeBuilder<DebugConsoleComponent>& t) {
    t.Base<LogicComponent>();
    Catalogue(t, {"Quelmar Components/Base/Debug", "#FF9900FF"}, "DebugConsole");
    t.Field("State", &DebugConsoleComponent::State);
    t.Field("ShowStackTrace", &DebugConsoleComponent::ShowStackTrace);
    t.Field("LastAsFirst", &DebugConsoleComponent::LastAsFirst);
    t.Field("MaxLogCount", &DebugConsoleComponent::MaxLogCount);
    t.Field("PartOfHeightScreen", &DebugConsoleComponent::PartOfHeightScreen);
    t.Field("KeyForShowConsole", &DebugConsoleComponent::KeyForShowConsole);
    t.Method("OnFrameHook", &DebugConsoleComponent::OnFrameHook)
        .Attribute(HOOK_KIND_STR, Engine::Value::From(HookKind::FrameHook));
    t.Method("OnGUIHook", &DebugConsoleComponent::OnGUIHook)
        .Attribute(HOOK_KIND_STR, Engine::Value::From(HookKind::GuiHook));
}

} // namespace Quelmar::Components
