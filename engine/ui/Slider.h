#pragma once

#include "engine/reflect/StoredName.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

/// A value between `MinValue` and `MaxValue` chosen by pressing or dragging along the widget's
/// rectangle from left (minimum) to right (maximum).
class Slider : public Selectable, public IDragHandler {
public:
    static constexpr StoredName<Slider> STORED_NAME{"Engine.Slider"};
    static void Describe(TypeBuilder<Slider>& t);

    UIEvent<float> onValueChanged;

    float GetValue() const { return _value; }
    /// Clamps (and rounds, with whole numbers) the value; notifies when it changed.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }

    float MinValue() const { return _minValue; }
    float MaxValue() const { return _maxValue; }
    /// Sets the range and brings the value into it (notifying when that changed it).
    void SetRange(float minValue, float maxValue);
    bool wholeNumbers = false;

    /// The value as a fraction of the range (0 for an empty range).
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    /// Brings a stored value into the stored range.
    void Awake() override { Set(_value, false); }

private:
    void Set(float value, bool notify);
    void SetFromPointer(const PointerEventData& eventData);

    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    float _value = 0.0f;
};

} // namespace Engine
