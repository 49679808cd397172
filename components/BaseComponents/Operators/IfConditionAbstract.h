#pragma once

#include "components/BaseComponents/Operators/BranchingConditionType.h"
#include "components/BaseComponents/Operators/BranchingHandlers.h"
#include "components/BaseComponents/Operators/BranchingInputPoints.h"
#include "components/BaseComponents/Operators/HideBranchingFlag.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/IInputPointParse.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/OutputPoint.h"
#include "runtime/LogicComponent/PointArg.h"

namespace Quelmar::Components {

/// Base of the comparisons by a stored `Condition`: fires `True` or `False` by `Compare`.
///
/// `CompareWithInternal` compares the value it carries with `ValueForCompare`. The external pair
/// compares the latest value of `FirstCompareValue` with the latest of `SecondCompareValue` once
/// each has arrived, in either order, and then starts a new pair; a second value on one pin
/// before the pair is complete replaces the first. `HideFlag` chooses the offered inputs (see
/// `BranchingInputPoints`). The concrete class supplies `Compare`, reading `Condition`. Register
/// `IfConditionAbstract<T>` (after `LogicComponent`) before the concrete class. Main thread only.
template <class T>
class IfConditionAbstract : public LogicComponent,
                            public IInputPointParse,
                            public BranchingHandlers<IfConditionAbstract<T>, T> {
public:
    INPUT_POINT<T> CompareWithInternal;
    INPUT_POINT<T> FirstCompareValue;
    INPUT_POINT<T> SecondCompareValue;
    OUTPUT_POINT<> True;
    OUTPUT_POINT<> False;
    HideBranchingFlag HideFlag = HideBranchingFlag::None;
    /// The comparison `Compare` applies.
    BranchingConditionType Condition = BranchingConditionType::Equal;
    /// What `CompareWithInternal` compares with.
    T ValueForCompare{};

    /// Assigns the three input handlers; an override calls this first.
    void Constructor() override {
        CompareWithInternal.Handler = {this, &IfConditionAbstract::CompareWithInternalHandler};
        FirstCompareValue.Handler = {this, &IfConditionAbstract::FirstCompareValueHandler};
        SecondCompareValue.Handler = {this, &IfConditionAbstract::SecondCompareValueHandler};
    }

    InputPointMap GetInputPoints() override { return BranchingInputPoints(HideFlag); }

    static void Describe(Engine::TypeBuilder<IfConditionAbstract>& t);

protected:
    IfConditionAbstract() = default;

    /// Whether `first` and `second` meet `Condition`.
    virtual bool Compare(const T& first, const T& second) = 0;

private:
    friend class BranchingHandlers<IfConditionAbstract, T>;

    bool Test(const T& first, const T& second) { return Compare(first, second); }
};

} // namespace Quelmar::Components
