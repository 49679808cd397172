/*
 * Finds a widget through its container and applies one change to it, doing nothing when the lookup
 * gives null. The subscribe helpers for toggles, dropdowns and sliders clear the old listeners
 * before adding the new one, so a screen that subscribes again on reopening still has one handler.
 * The only state kept between calls is the right-to-left source, which has to be set before
 * `SetRTL` can give anything but left-to-right.
 */
#include "app/Core/Utils/GUI.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeshLabel.h"
#include "engine/ui/Toggle.h"
#include "runtime/Utility/QuelObject.h"

#include <stdexcept>

namespace Quelmar::Utils {

namespace {

// Walks depth first, an object's own widgets before those of its children, appending to the one
// list that the whole recursion shares.
void CollectSelectables(Engine::SceneObject& object, std::vector<Engine::Selectable*>& out) {
    for (Engine::Selectable* selectable : object.GetComponents<Engine::Selectable>()) {
        out.push_back(selectable);
    }
    for (Engine::Transform* child : object.GetTransform().Children()) {
        CollectSelectables(child->GetSceneObject(), out);
    }
}

} // namespace

void GUI::ButtonSubscribe(const QuelObject& container, std::function<void()> clickHandler,
                          bool clearListener) {
    if (auto* button = container.Get<Engine::Button>()) {
        // With `clearListener` false the handlers add up: subscribing the same one twice makes a
        // click run it twice.
        if (clearListener) {
            button->onClick.RemoveAllListeners();
        }
        button->onClick.AddListener(std::move(clickHandler));
    }
}

void GUI::ToggleSubscribe(const QuelObject& container,
                          std::function<void(bool)> toggleChangedHandler) {
    if (auto* toggle = container.Get<Engine::Toggle>()) {
        toggle->onValueChanged.RemoveAllListeners();
        toggle->onValueChanged.AddListener(std::move(toggleChangedHandler));
    }
}

void GUI::ToggleSubscribe(const QuelObject& container,
                          std::function<void(bool)> toggleChangedHandler, bool initState) {
    if (auto* toggle = container.Get<Engine::Toggle>()) {
        // Set before the listeners are swapped, so the new handler is not told of the initial
        // state and hears only later changes.
        toggle->SetIsOn(initState);
        ToggleSubscribe(container, std::move(toggleChangedHandler));
    }
}

void GUI::DropDownSubscribe(const QuelObject& container, std::function<void(int)> dropDownChanged) {
    if (auto* dropdown = container.Get<Engine::Dropdown>()) {
        dropdown->onValueChanged.RemoveAllListeners();
        dropdown->onValueChanged.AddListener(std::move(dropDownChanged));
    }
}

void GUI::SliderSubscribe(const QuelObject& container,
                          std::function<void(float)> sliderValueChanged) {
    if (auto* slider = container.Get<Engine::Slider>()) {
        slider->onValueChanged.RemoveAllListeners();
        slider->onValueChanged.AddListener(std::move(sliderValueChanged));
    }
}

void GUI::DropDownSetOptions(const QuelObject& container, const std::vector<std::string>& options) {
    if (auto* dropdown = container.Get<Engine::Dropdown>()) {
        // Cleared first because `AddOptions` adds to what the dropdown already has.
        dropdown->ClearOptions();
        dropdown->AddOptions(options);
    }
}

void GUI::SetDrowDownSelectValue(const QuelObject& container, int value) {
    if (auto* dropdown = container.Get<Engine::Dropdown>()) {
        dropdown->SetValue(value);
    }
}

void GUI::SetSliderValue(const QuelObject& container, float value) {
    if (auto* slider = container.Get<Engine::Slider>()) {
        slider->SetValue(value);
    }
}

void GUI::SetTextWithFont(Engine::Text* text, const TextData& textData) {
    if (text == nullptr) {
        return;
    }
    text->SetText(textData.first);
    if (textData.second != nullptr) {
        text->SetFont(textData.second);
    }
}

void GUI::SetTextWithFont(Engine::TextMeshLabel* text, const TextData& textData) {
    if (text != nullptr) {
        text->SetText(textData.first);
    }
}

void GUI::SetRTL(Engine::TextMeshLabel* text) {
    if (text != nullptr) {
        // The flag is read at the moment of the call, so a label set earlier keeps its direction
        // until this runs on it again.
        text->SetRightToLeftText(_rightToLeft ? _rightToLeft() : false);
    }
}

void GUI::SetImageSprite(Engine::Image* image, Engine::Sprite* spriteData, bool nativeSize) {
    if (image == nullptr || spriteData == nullptr) {
        return;
    }
    image->SetSprite(spriteData);
    if (nativeSize) {
        image->SetNativeSize();
    }
}

void GUI::SubscribeEventTrigger(
    const QuelObject& container, const std::vector<Engine::EventTriggerType>& eventTriggerTypes,
    const std::vector<std::function<void(Engine::PointerEventData&)>>& eventActions) {
    // Stands before the widget lookup, so two types with one action throw even when the container
    // holds no trigger. It also keeps the loop from indexing past the shorter list.
    if (eventTriggerTypes.size() != eventActions.size()) {
        throw std::invalid_argument(
            "[Utils.GUI]: SubscribeEventTrigger needs one action per event type");
    }
    auto* trigger = container.Get<Engine::EventTrigger>();
    if (trigger == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < eventTriggerTypes.size(); ++i) {
        Engine::EventTrigger::Entry entry;
        entry.eventID = eventTriggerTypes[i];
        // The action is copied out of the const list, so the caller's vector need not outlive the
        // call.
        entry.callback.AddListener(eventActions[i]);
        trigger->triggers.push_back(std::move(entry));
    }
}

void GUI::SetWidgetInteractible(const QuelObject& container, bool state) {
    // Changes just the one widget the container resolves to; the scene-object form below covers
    // the whole subtree.
    if (auto* selectable = container.Get<Engine::Selectable>()) {
        selectable->SetInteractable(state);
    }
}

void GUI::SetWidgetInteractible(Engine::SceneObject& container, bool state) {
    std::vector<Engine::Selectable*> selectables;
    // The widgets are gathered before the first one is switched, so the hierarchy walk is over by
    // the time states change.
    CollectSelectables(container, selectables);
    for (Engine::Selectable* selectable : selectables) {
        selectable->SetInteractable(state);
    }
}

void GUI::SetAlpha(Engine::Graphic* graphic, float alpha) {
    if (graphic != nullptr) {
        // The colour is read, altered and written back through the setter, which leaves red, green
        // and blue as they were. `alpha` is passed on without clamping.
        Engine::Color color = graphic->GetColor();
        color.a = alpha;
        graphic->SetColor(color);
    }
}

} // namespace Quelmar::Utils
