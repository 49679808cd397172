#pragma once

#include "engine/object/Ref.h"
#include "engine/reflect/StoredName.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

/// An on/off widget; a click flips it. In a `ToggleGroup`, turning one toggle on turns the
/// others off, and the group may forbid turning the last one off.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    static constexpr StoredName<Toggle> STORED_NAME{"Engine.Toggle"};
    static void Describe(TypeBuilder<Toggle>& t);

    UIEvent<bool> onValueChanged;

    bool IsOn() const { return _isOn; }
    /// Changes the state and, when it changed, notifies the listeners (and the group).
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* GetGroup() const { return _group; }
    /// Joins `group` (null: leaves the current one).
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;
    /// Joins the group stored data named.
    void Awake() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);

    ToggleGroup* _group = nullptr;
    // The group stored data names; joined on wake, since joining registers with the group.
    Ref<ToggleGroup> _storedGroup;
    bool _isOn = false;
};

} // namespace Engine
