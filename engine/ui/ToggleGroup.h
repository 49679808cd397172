#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/StoredName.h"

#include <vector>

namespace Engine {

class Toggle;

/// Keeps at most one of its toggles on. With `allowSwitchOff` false a click on the toggle that
/// is on keeps it on.
class ToggleGroup : public Behaviour {
public:
    static constexpr StoredName<ToggleGroup> STORED_NAME{"Engine.ToggleGroup"};
    static void Describe(TypeBuilder<ToggleGroup>& t);

    bool allowSwitchOff = false;

    const std::vector<Toggle*>& Toggles() const { return _toggles; }
    bool AnyTogglesOn() const;
    void SetAllTogglesOff(bool sendCallback = true);

    void OnDestroy() override;

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    /// `toggle` turned on: the others go off.
    void NotifyToggleOn(Toggle& toggle, bool sendCallback);

    std::vector<Toggle*> _toggles;
};

} // namespace Engine
