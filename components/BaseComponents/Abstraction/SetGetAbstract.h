#pragma once

#include "components/BaseComponents/Abstraction/HideSetGetFlags.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/IInputPointParse.h"
#include "runtime/LogicComponent/IOutputPointParse.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/OutputPoint.h"
#include "runtime/LogicComponent/PointArg.h"

namespace Quelmar::Components {

/// The input pins a set/get component offers for `flag` (a fresh map of field markers): see the
/// table of `SetGetAbstract`. Shared with the set/get components that have another base.
inline InputPointMap SetGetInputPoints(HideSetGetFlags flag) {
    InputPointMap map;
    switch (flag) {
    case HideSetGetFlags::None:
        map.emplace("SetExternal", FieldMarker{});
        map.emplace("SetInternal", FieldMarker{});
        map.emplace("Get", FieldMarker{});
        break;
    case HideSetGetFlags::HideSet:
        map.emplace("Get", FieldMarker{});
        break;
    case HideSetGetFlags::HideGet:
        map.emplace("SetExternal", FieldMarker{});
        map.emplace("SetInternal", FieldMarker{});
        break;
    }
    return map;
}

/// The output pins a set/get component offers for `flag`; see `SetGetInputPoints`.
inline OutputPointMap SetGetOutputPoints(HideSetGetFlags flag) {
    OutputPointMap map;
    switch (flag) {
    case HideSetGetFlags::None:
        map.emplace("ReturnValue", FieldMarker{});
        map.emplace("CompleteSet", FieldMarker{});
        break;
    case HideSetGetFlags::HideSet:
        map.emplace("ReturnValue", FieldMarker{});
        break;
    case HideSetGetFlags::HideGet:
        map.emplace("CompleteSet", FieldMarker{});
        break;
    }
    return map;
}

/// Base of the components that set and get one value of `T`.
///
/// `SetExternal` sets the value it carries, `SetInternal` the stored `InternalValue`, each
/// followed by `CompleteSet`; `Get` executes `ReturnValue` with `GetValue()`. `HideFlag` chooses
/// the pins offered for linking (a fresh map per call):
///
/// | `HideFlag` | inputs                              | outputs                  |
/// |------------|-------------------------------------|--------------------------|
/// | `None`     | `SetExternal`, `SetInternal`, `Get` | `ReturnValue`, `CompleteSet` |
/// | `HideSet`  | `Get`                               | `ReturnValue`            |
/// | `HideGet`  | `SetExternal`, `SetInternal`        | `CompleteSet`            |
/// | other      | none                                | none                     |
///
/// The concrete class supplies `SetValue` and `GetValue`. Register `SetGetAbstract<T>` (after
/// `LogicComponent`) before the concrete class. Main thread only.
template <class T>
class SetGetAbstract : public LogicComponent, public IInputPointParse, public IOutputPointParse {
public:
    INPUT_POINT<T> SetExternal;
    INPUT_POINT<> SetInternal;
    INPUT_POINT<> Get;
    OUTPUT_POINT<> CompleteSet;
    OUTPUT_POINT<T> ReturnValue;
    HideSetGetFlags HideFlag = HideSetGetFlags::None;
    /// What `SetInternal` sets.
    T InternalValue{};

    /// Assigns the three input handlers; an override calls this first.
    void Constructor() override {
        SetExternal.Handler = {this, &SetGetAbstract::HandlerExternalSet};
        SetInternal.Handler = {this, &SetGetAbstract::HandlerInternalSet};
        Get.Handler = {this, &SetGetAbstract::HandlerGet};
    }

    InputPointMap GetInputPoints() override { return SetGetInputPoints(HideFlag); }
    OutputPointMap GetOutputPoints() override { return SetGetOutputPoints(HideFlag); }

    static void Describe(Engine::TypeBuilder<SetGetAbstract>& t);

protected:
    SetGetAbstract() = default;

    /// Applies `value`.
    virtual void SetValue(PointArg<T> value) = 0;
    /// The current value.
    virtual T GetValue() = 0;

    void HandlerExternalSet(PointArg<T> value) {
        SetValue(value);
        CompleteSet.Execute();
    }
    void HandlerInternalSet() {
        SetValue(InternalValue);
        CompleteSet.Execute();
    }
    void HandlerGet() { ReturnValue.Execute(GetValue()); }
};

} // namespace Quelmar::Components
