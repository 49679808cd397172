#pragma once

#include "engine/object/Ref.h"
#include "engine/reflect/StoredName.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIEvent.h"

#include <string>
#include <vector>

namespace Engine {

/// A list of options of which one is chosen. A click opens the list; `ChooseOption` (the click on
/// an entry of the open list) picks one and closes it.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    static constexpr StoredName<Dropdown> STORED_NAME{"Engine.Dropdown"};
    static void Describe(TypeBuilder<Dropdown>& t);

    struct OptionData {
        std::string text;
        Ref<Sprite> image;
    };

    UIEvent<int> onValueChanged;

    const std::vector<OptionData>& Options() const { return _options; }
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& options);

    /// The chosen option's index (0 while there are no options).
    int GetValue() const { return _value; }
    /// Chooses by index, clamped to the options; notifies when it changed.
    void SetValue(int index) { Set(index, true); }
    void SetValueWithoutNotify(int index) { Set(index, false); }

    bool IsExpanded() const { return _expanded; }
    void Show();
    void Hide() { _expanded = false; }
    /// Picks an option of the open list and closes it; ignored while closed or out of range.
    void ChooseOption(int index);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnDisable() override;

private:
    void Set(int index, bool notify);

    std::vector<OptionData> _options;
    int _value = 0;
    bool _expanded = false;
};

} // namespace Engine
