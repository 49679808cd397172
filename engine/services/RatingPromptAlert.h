#pragma once

#include <functional>
#include <string>

namespace Engine {

/// What the rating prompt asks the player: its texts and the actions of its buttons. An action
/// that is empty has no button.
struct RatingPromptAlert {
    std::string title;
    std::string message;
    std::string positiveButtonTitle;
    std::string neutralButtonTitle;
    std::string negativeButtonTitle;
    /// Rate now: opens the store page.
    std::function<void()> positiveAction;
    /// Later: starts the postpone cool-down.
    std::function<void()> neutralAction;
    /// Never: the prompt is not shown again.
    std::function<void()> negativeAction;
};

/// A window of the game through which the rating prompt shows itself instead of its own dialog
/// (the game's rate window). The prompt calls `SetOnDismiss` before `Show`; the adapter must call
/// that action once when its window closes, whichever way.
class IRatingPromptAlertAdapter {
public:
    virtual void SetOnDismiss(std::function<void()> onDismiss) = 0;
    virtual void Show(const RatingPromptAlert& alert) = 0;
    virtual void Dismiss() = 0;
    /// Events the prompt reports to the window by name; a window may ignore them.
    virtual void HandleEvent(const std::string& name, const std::string& value) = 0;

protected:
    ~IRatingPromptAlertAdapter() = default;
};

} // namespace Engine
