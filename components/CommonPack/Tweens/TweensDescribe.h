/*
 * Supplies the template bodies that tell a type builder about the tween bases: their parent, their
 * type argument and their fields. Each body names the parent first, then ties each field name to a
 * member pointer. The vector base has the from-to base as its parent and lists just what it adds,
 * so a shared field is described in one place. Being templates, the bodies can be included by
 * several .cpp files without clashing at link time.
 */
#pragma once

// The generic `Describe` bodies of the tween templates. Only a .cpp that registers an
// instantiation includes this (with TypeBuilder.h); the class headers stay free of the builder.

#include "components/CommonPack/Tweens/TweenFromToAbstract.h"
#include "components/CommonPack/Tweens/TweenUpDownAbstract.h"
#include "components/CommonPack/Tweens/TweenVectorFromToAbstract.h"
#include "engine/describe/TypeBuilder.h"

namespace Quelmar::Components {

template <class T>
void TweenFromToAbstract<T>::Describe(Engine::TypeBuilder<TweenFromToAbstract>& t) {
    // The word `template` is needed after the dot because the type of `t` depends on `T`; without
    // it the compiler would read the `<` as less-than.
    t.template Base<TimerAbstract>().template GenericArguments<T>();
    t.Field("From", &TweenFromToAbstract::From);
    t.Field("To", &TweenFromToAbstract::To);
    t.Field("Value", &TweenFromToAbstract::Value);
    t.Field("LoopType", &TweenFromToAbstract::LoopType)
        .Attribute(ViewInEditorAttribute::ATTRIBUTE_STR);
    t.Field("Time", &TweenFromToAbstract::Time).Attribute(ViewInEditorAttribute::ATTRIBUTE_STR);
    t.Field("ResetToStartIfBreak", &TweenFromToAbstract::ResetToStartIfBreak);
    t.Field("DefaultFromValue", &TweenFromToAbstract::DefaultFromValue);
    t.Field("DefaultToValue", &TweenFromToAbstract::DefaultToValue);
    t.Field("Curve", &TweenFromToAbstract::Curve).Attribute(HideInEditorAttribute::ATTRIBUTE_STR);
}

template <class T>
void TweenUpDownAbstract<T>::Describe(Engine::TypeBuilder<TweenUpDownAbstract>& t) {
    t.template Base<TimerAbstract>().template GenericArguments<T>();
    t.Field("From", &TweenUpDownAbstract::From);
    t.Field("Up", &TweenUpDownAbstract::Up);
    t.Field("Down", &TweenUpDownAbstract::Down);
    t.Field("Value", &TweenUpDownAbstract::Value);
    t.Field("LoopType", &TweenUpDownAbstract::LoopType)
        .Attribute(ViewInEditorAttribute::ATTRIBUTE_STR);
    // Each half has its own time, and its own curve below, where the from-to base has one of each
    // for the whole run.
    t.Field("UpTime", &TweenUpDownAbstract::UpTime).Attribute(ViewInEditorAttribute::ATTRIBUTE_STR);
    t.Field("DownTime", &TweenUpDownAbstract::DownTime)
        .Attribute(ViewInEditorAttribute::ATTRIBUTE_STR);
    t.Field("ResetToFromIfBreak", &TweenUpDownAbstract::ResetToFromIfBreak);
    t.Field("DefaultFromValue", &TweenUpDownAbstract::DefaultFromValue);
    t.Field("DefaultUpValue", &TweenUpDownAbstract::DefaultUpValue);
    t.Field("DefaultDownValue", &TweenUpDownAbstract::DefaultDownValue);
    t.Field("CurveUp", &TweenUpDownAbstract::CurveUp)
        .Attribute(HideInEditorAttribute::ATTRIBUTE_STR);
    t.Field("CurveDown", &TweenUpDownAbstract::CurveDown)
        .Attribute(HideInEditorAttribute::ATTRIBUTE_STR);
}

template <class T>
void TweenVectorFromToAbstract<T>::Describe(Engine::TypeBuilder<TweenVectorFromToAbstract>& t) {
    // The parent takes the same `T`: for `Vector2` it is `TweenFromToAbstract<Vector2>`, which
    // already carries From, To, Value, Time and Curve.
    t.template Base<TweenFromToAbstract<T>>().template GenericArguments<T>();
    t.Field("SetAxisFluctuation", &TweenVectorFromToAbstract::SetAxisFluctuation);
    t.Field("SetAmplitude", &TweenVectorFromToAbstract::SetAmplitude);
    t.Field("SetPeaks", &TweenVectorFromToAbstract::SetPeaks);
    t.Field("MotionParameter", &TweenVectorFromToAbstract::MotionParameter)
        .Attribute(ViewInEditorAttribute::ATTRIBUTE_STR);
}

} // namespace Quelmar::Components
