#pragma once

#include "components/BaseComponents/Operators/BranchingHandlers.h"
#include "components/BaseComponents/Operators/BranchingInputPoints.h"
#include "components/BaseComponents/Operators/HideBranchingFlag.h"
#include "components/BaseComponents/Operators/OwnEquals.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/IInputPointParse.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/OutputPoint.h"
#include "runtime/LogicComponent/PointArg.h"

namespace Quelmar::Components {

/// Base of the equality tests: fires `True` or `False` by `CompareEqual`.
///
/// `CompareWithInternal` compares the value it carries with `ValueForCompare`. The external pair
/// compares the latest value of `FirstCompareValue` with the latest of `SecondCompareValue` once
/// each has arrived, in either order, and then starts a new pair; a second value on one pin
/// before the pair is complete replaces the first. `HideFlag` chooses the offered inputs (see
/// `BranchingInputPoints`). `CompareEqual` is the value type's own equality unless the concrete
/// class overrides it. Register `IfEqualAbstract<T>` (after `LogicComponent`) before the concrete
/// class. Main thread only.
template <class T>
class IfEqualAbstract : public LogicComponent,
                        public IInputPointParse,
                        public BranchingHandlers<IfEqualAbstract<T>, T> {
public:
    INPUT_POINT<T> CompareWithInternal;
    INPUT_POINT<T> FirstCompareValue;
    INPUT_POINT<T> SecondCompareValue;
    OUTPUT_POINT<> True;
    OUTPUT_POINT<> False;
    HideBranchingFlag HideFlag = HideBranchingFlag::None;
    /// What `CompareWithInternal` compares with.
    T ValueForCompare{};

    /// Assigns the three input handlers; an override calls this first.
    void Constructor() override {
        CompareWithInternal.Handler = {this, &IfEqualAbstract::CompareWithInternalHandler};
        FirstCompareValue.Handler = {this, &IfEqualAbstract::FirstCompareValueHandler};
        SecondCompareValue.Handler = {this, &IfEqualAbstract::SecondCompareValueHandler};
    }

    InputPointMap GetInputPoints() override { return BranchingInputPoints(HideFlag); }

    static void Describe(Engine::TypeBuilder<IfEqualAbstract>& t);

protected:
    IfEqualAbstract() = default;

    /// Whether `first` equals `second`: by default the first value's own equality test (see
    /// `OwnEquals`).
    virtual bool CompareEqual(const T& first, const T& second) { return OwnEquals(first, second); }

private:
    friend class BranchingHandlers<IfEqualAbstract, T>;

    bool Test(const T& first, const T& second) { return CompareEqual(first, second); }
};

} // namespace Quelmar::Components
