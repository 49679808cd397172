/*
 * Switches toggles on and off and lets a group turn off the others when one goes on. A click goes
 * through `SetIsOn` to `Set`, which applies the group's rule, stores the state, has the group
 * clear the others and then calls the listeners. The group writes `_isOn` directly, so clearing
 * does not pass through `Set` again.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

namespace Engine {

void Toggle::SetGroup(ToggleGroup* group) {
    if (_group == group) {
        return;
    }
    if (_group != nullptr) {
        _group->Unregister(*this);
    }
    _group = group;
    if (_group != nullptr) {
        _group->Register(*this);
        if (_isOn) {
            // A toggle that is already on wins over the members it joins.
            _group->NotifyToggleOn(*this, true);
        }
    }
}

void Toggle::Set(bool value, bool notify) {
    if (_isOn == value) {
        return;
    }
    // `SetIsOnWithoutNotify(false)` skips this rule, so code can leave the group with none on.
    if (!value && _group != nullptr && !_group->allowSwitchOff && notify) {
        // The last toggle that is on in such a group stays on when a player turns it off.
        const bool othersOn = std::any_of(_group->Toggles().begin(), _group->Toggles().end(),
                                          [this](Toggle* t) { return t != this && t->_isOn; });
        if (!othersOn) {
            return;
        }
    }
    _isOn = value;
    if (value && _group != nullptr) {
        _group->NotifyToggleOn(*this, notify);
    }
    if (notify) {
        onValueChanged.Invoke(_isOn);
    }
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    SetIsOn(!_isOn);
}

void Toggle::Awake() {
    if (ToggleGroup* group = _storedGroup.Get()) {
        SetGroup(group);
    }
}

void Toggle::OnDestroy() {
    // Leaving the group keeps its list free of a pointer to a destroyed toggle.
    SetGroup(nullptr);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(_toggles.begin(), _toggles.end(), [](Toggle* t) { return t->IsOn(); });
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    // Loops over a copy, since a listener may make a toggle join or leave and so change
    // `_toggles`.
    for (Toggle* toggle : std::vector<Toggle*>(_toggles)) {
        if (toggle->_isOn) {
            toggle->_isOn = false;
            if (sendCallback) {
                toggle->onValueChanged.Invoke(false);
            }
        }
    }
}

void ToggleGroup::Register(Toggle& toggle) {
    if (std::find(_toggles.begin(), _toggles.end(), &toggle) == _toggles.end()) {
        _toggles.push_back(&toggle);
    }
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase(_toggles, &toggle);
}

void ToggleGroup::NotifyToggleOn(Toggle& on, bool sendCallback) {
    for (Toggle* toggle : std::vector<Toggle*>(_toggles)) {
        if (toggle != &on && toggle->_isOn) {
            toggle->_isOn = false;
            if (sendCallback) {
                toggle->onValueChanged.Invoke(false);
            }
        }
    }
}

void ToggleGroup::OnDestroy() {
    // Toggles that outlive the group must not call `Unregister` on it later.
    for (Toggle* toggle : _toggles) {
        toggle->_group = nullptr;
    }
    _toggles.clear();
}

} // namespace Engine
