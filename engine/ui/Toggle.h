#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

class ToggleGroup;

/// An on/off widget; a click flips it. In a `ToggleGroup`, turning one toggle on turns the
/// others off, and the group may forbid turning the last one off.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    UIEvent<bool> onValueChanged;

    bool IsOn() const { return _isOn; }
    /// Changes the state and, when it changed, notifies the listeners (and the group).
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* GetGroup() const { return _group; }
    /// Joins `group` (null: leaves the current one).
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);

    ToggleGroup* _group = nullptr;
    bool _isOn = false;
};

} // namespace Engine
