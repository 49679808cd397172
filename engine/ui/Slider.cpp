/*
 * Maps a press or drag along the widget's screen rectangle to a fraction, the fraction to a value
 * in the range, and passes it to `Set`. Every change of the value goes through `Set`, which limits
 * it and notifies on request.
 */
#include "engine/ui/Slider.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Slider::SetRange(float minValue, float maxValue) {
    _minValue = minValue;
    _maxValue = maxValue;
    Set(_value, true);
}

void Slider::Set(float value, bool notify) {
    // The range may run backwards, while `std::clamp` needs its bounds in order.
    const float low = std::min(_minValue, _maxValue);
    const float high = std::max(_minValue, _maxValue);
    // NaN would pass through the clamp and never equal the stored value, so it becomes the low
    // bound.
    float clamped = std::isnan(value) ? low : std::clamp(value, low, high);
    if (wholeNumbers) {
        clamped = std::round(clamped);
    }
    if (clamped == _value) {
        return;
    }
    _value = clamped;
    if (notify) {
        onValueChanged.Invoke(_value);
    }
}

float Slider::NormalizedValue() const {
    if (_maxValue == _minValue) {
        return 0.0f;
    }
    return std::clamp((_value - _minValue) / (_maxValue - _minValue), 0.0f, 1.0f);
}

// Also works for a reversed range: from 10 to 0, the fraction 0.25 gives 7.5.
void Slider::SetNormalizedValue(float fraction) {
    SetValue(_minValue + (_maxValue - _minValue) * std::clamp(fraction, 0.0f, 1.0f));
}

void Slider::SetFromPointer(const PointerEventData& eventData) {
    const RectTransform* rect = GetComponent<RectTransform>();
    if (rect == nullptr) {
        return;
    }
    const Rect area = rect->ScreenRect();
    if (area.Width <= 0.0f) {
        return;
    }
    // A press at x = 250 on an area from 200 to 400 gives 0.25; positions past the ends are
    // clamped, so a drag may leave the widget.
    SetNormalizedValue((eventData.position.x - area.XMin()) / area.Width);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (eventData.button == PointerButton::Left && IsActiveAndEnabled() && IsInteractable()) {
        SetFromPointer(eventData);
    }
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (eventData.button == PointerButton::Left && IsActiveAndEnabled() && IsInteractable()) {
        SetFromPointer(eventData);
    }
}

} // namespace Engine
