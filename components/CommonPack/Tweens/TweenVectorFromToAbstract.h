#pragma once

#include "components/CommonPack/Tweens/TweenFromToAbstract.h"
#include "components/CommonPack/Tweens/TweenMotionDefinition.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/EditorAttributes.h"
#include "runtime/LogicComponent/IInputPointParse.h"
#include "runtime/LogicComponent/InputPoint.h"

namespace Quelmar::Components {

/// Base of the vector from-to tweens, whose path is straight or swings along a sine or cosine
/// (`MotionParameter`). The swing's amplitude, number of peaks and (3D) axis start at the
/// motion record's values; the pins "Amplitude", "Peacks" and "AxisFluctuation" change them for
/// good, a running tween from its next step on. A straight tween offers none of the three
/// pins. Register `TweenVectorFromToAbstract<T>` after `TweenFromToAbstract<T>`.
template <class T>
class TweenVectorFromToAbstract : public TweenFromToAbstract<T>, public IInputPointParse {
public:
    /// Offered as "AxisFluctuation".
    INPUT_POINT<Engine::Vector3> SetAxisFluctuation;
    /// Offered as "Amplitude".
    INPUT_POINT<float> SetAmplitude;
    /// Offered as "Peacks".
    INPUT_POINT<float> SetPeaks;
    TweenMotionDefinition MotionParameter;

    void Constructor() override {
        TweenFromToAbstract<T>::Constructor();
        SetAxisFluctuation.Handler = {this, &TweenVectorFromToAbstract::SetAxisFluctuationHandler};
        SetAmplitude.Handler = {this, &TweenVectorFromToAbstract::SetAmplitudeHandler};
        SetPeaks.Handler = {this, &TweenVectorFromToAbstract::SetPeaksHandler};
        this->_path.motion = MotionParameter.Motion;
        this->_path.axis = MotionParameter.AxisFluctuation;
        this->_path.amplitude = MotionParameter.Amplitude;
        this->_path.peaks = MotionParameter.Peaks;
    }

    InputPointMap GetInputPoints() override {
        InputPointMap map;
        if (MotionParameter.Motion != TweenMotionType::Linear) {
            map.emplace("AxisFluctuation", SetAxisFluctuation);
            map.emplace("Amplitude", SetAmplitude);
            map.emplace("Peacks", SetPeaks);
        }
        map.emplace("From", FieldMarker{});
        map.emplace("To", FieldMarker{});
        map.emplace("Start", FieldMarker{});
        map.emplace("Break", FieldMarker{});
        return map;
    }

    static void Describe(Engine::TypeBuilder<TweenVectorFromToAbstract>& t);

protected:
    TweenVectorFromToAbstract() = default;

    // The path's motion is the stored one, read at each start; its swing direction and scale
    // (3D tweens), height and number of full swings start at the stored values and follow
    // the pins.
    bool StartRun() override {
        this->_path.motion = MotionParameter.Motion;
        return TweenFromToAbstract<T>::StartRun();
    }

    void SetAxisFluctuationHandler(Engine::Vector3 value) {
        this->ChangePath([value](TweenFromToPath<T>& path) { path.axis = value; });
    }
    void SetAmplitudeHandler(float value) {
        this->ChangePath([value](TweenFromToPath<T>& path) { path.amplitude = value; });
    }
    void SetPeaksHandler(float value) {
        this->ChangePath([value](TweenFromToPath<T>& path) { path.peaks = value; });
    }
};

} // namespace Quelmar::Components
