#pragma once

#include "engine/ui/EventTrigger.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class Font;
class Graphic;
class Image;
class SceneObject;
class Sprite;
class Text;
class TextMeshLabel;
} // namespace Engine

namespace Quelmar {
class QuelObject;
}

namespace Quelmar::Utils {

/// One-line helpers over widgets. A widget given as a `QuelObject` is resolved through it; a
/// container that holds no widget of the kind, or a null widget, is left alone. Main thread only.
struct GUI {
    /// A text and the font to show it in (null: keep the label's font).
    using TextData = std::pair<std::string, Engine::Font*>;

    /// Removes every click listener first when `clearListener`, then adds `clickHandler`.
    static void ButtonSubscribe(const QuelObject& container, std::function<void()> clickHandler,
                                bool clearListener = true);
    /// Replaces every value-changed listener with `toggleChangedHandler`.
    static void ToggleSubscribe(const QuelObject& container,
                                std::function<void(bool)> toggleChangedHandler);
    /// Sets the state to `initState` first (the old listeners hear of it), then as above.
    static void ToggleSubscribe(const QuelObject& container,
                                std::function<void(bool)> toggleChangedHandler, bool initState);
    static void DropDownSubscribe(const QuelObject& container,
                                  std::function<void(int)> dropDownChanged);
    static void SliderSubscribe(const QuelObject& container,
                                std::function<void(float)> sliderValueChanged);
    /// Replaces the options with `options`, in order.
    static void DropDownSetOptions(const QuelObject& container,
                                   const std::vector<std::string>& options);
    static void SetDrowDownSelectValue(const QuelObject& container, int value);
    static void SetSliderValue(const QuelObject& container, float value);

    /// Sets the text, and the font when the pair has one.
    static void SetTextWithFont(Engine::Text* text, const TextData& textData);
    /// Sets the text only: a text-mesh label's font is an asset of its own renderer.
    static void SetTextWithFont(Engine::TextMeshLabel* text, const TextData& textData);
    /// Right-to-left layout on or off from the common settings' RTL flag (see
    /// `SetRightToLeftSource`).
    static void SetRTL(Engine::TextMeshLabel* text);
    /// Where `SetRTL` reads the flag (the hub wires its common settings' `RTL` here); false when
    /// unset.
    static void SetRightToLeftSource(std::function<bool()> source) {
        _rightToLeft = std::move(source);
    }

    /// Nothing for a null sprite; else sets it and, when `nativeSize`, sizes the image to it.
    static void SetImageSprite(Engine::Image* image, Engine::Sprite* spriteData,
                               bool nativeSize = true);

    /// Appends, for each index i, an entry of type `eventTriggerTypes[i]` calling
    /// `eventActions[i]`; existing entries stay. Throws `std::invalid_argument`, adding nothing,
    /// when the lists differ in length.
    static void SubscribeEventTrigger(
        const QuelObject& container, const std::vector<Engine::EventTriggerType>& eventTriggerTypes,
        const std::vector<std::function<void(Engine::PointerEventData&)>>& eventActions);

    /// Sets the selectable widget interactable or not.
    static void SetWidgetInteractible(const QuelObject& container, bool state);
    /// Sets every selectable widget on the object and its descendants, inactive ones included.
    static void SetWidgetInteractible(Engine::SceneObject& container, bool state);

    /// Keeps the colour and replaces its alpha.
    static void SetAlpha(Engine::Graphic* graphic, float alpha);

private:
    static inline std::function<bool()> _rightToLeft;
};

} // namespace Quelmar::Utils
