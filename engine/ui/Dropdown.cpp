/*
 * Holds the options, the chosen index and whether the list is open. Clicks toggle the list through
 * Show and Hide, and ChooseOption closes it and passes the index to Set, where changes are clamped
 * and announced.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/SceneObject.h"

#include <algorithm>

namespace Engine {

void Dropdown::ClearOptions() {
    _options.clear();
    // The index returns to 0 without notifying listeners.
    _value = 0;
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        _options.push_back(OptionData{text, nullptr});
    }
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
    _options.insert(_options.end(), options.begin(), options.end());
}

void Dropdown::Set(int index, bool notify) {
    // With no options this is 0, keeping the clamp range valid. With three options, index 7
    // becomes 2.
    const int last = std::max(0, static_cast<int>(_options.size()) - 1);
    const int clamped = std::clamp(index, 0, last);
    if (clamped == _value) {
        return;
    }
    // Stored before the listeners run, so they read the new value from GetValue.
    _value = clamped;
    if (notify) {
        onValueChanged.Invoke(_value);
    }
}

void Dropdown::Show() {
    if (IsActiveAndEnabled() && IsInteractable()) {
        _expanded = true;
    }
}

void Dropdown::ChooseOption(int index) {
    if (!_expanded || index < 0 || index >= static_cast<int>(_options.size())) {
        return;
    }
    // Closed before the value is set, so listeners see a closed list; choosing the current option
    // again just closes it.
    _expanded = false;
    SetValue(index);
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) {
        return;
    }
    if (_expanded) {
        // Hiding has no interactable check, so an open list can still be closed after the widget
        // is turned off for input.
        Hide();
    } else {
        Show();
    }
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    _expanded = false;
}

} // namespace Engine
