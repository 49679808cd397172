#pragma once

#include "components/BaseComponents/Operators/BranchingPair.h"
#include "runtime/LogicComponent/PointArg.h"

namespace Quelmar::Components {

/// The input handlers of a comparison that fires `True` or `False`: `CompareWithInternal` tests
/// the value it carries against `ValueForCompare`, the external pair its two values once both
/// have arrived (see `BranchingPair`). `Self` derives from this publicly (so that its handlers
/// bind as delegates) and gives it `Test(first, second)`, `ValueForCompare`, `True` and `False`.
template <class Self, class T>
class BranchingHandlers {
protected:
    // Polymorphic, so that a delegate bound to a handler finds the engine object behind it and
    // skips the call once that is destroyed.
    virtual ~BranchingHandlers() = default;

    void CompareWithInternalHandler(PointArg<T> value) {
        Branch(AsSelf().Test(value, AsSelf().ValueForCompare));
    }

    void FirstCompareValueHandler(PointArg<T> value) {
        if (_pair.SetFirst(value)) {
            Branch(AsSelf().Test(_pair.First(), _pair.Second()));
        }
    }

    void SecondCompareValueHandler(PointArg<T> value) {
        if (_pair.SetSecond(value)) {
            Branch(AsSelf().Test(_pair.First(), _pair.Second()));
        }
    }

private:
    Self& AsSelf() { return static_cast<Self&>(*this); }

    void Branch(bool result) {
        if (result) {
            AsSelf().True.Execute();
        } else {
            AsSelf().False.Execute();
        }
    }

    BranchingPair<T> _pair;
};

} // namespace Quelmar::Components
