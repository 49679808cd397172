#pragma once

#include "runtime/LogicComponent/PointArg.h"

namespace Quelmar::Components {

/// The external pair of a comparison: a pair is complete once a value has arrived for each side,
/// in either order; a second value for one side before that replaces the first.
template <class T>
class BranchingPair {
public:
    /// Stores the first value; true when that completed the pair (a new pair then begins).
    bool SetFirst(PointArg<T> value) {
        _first = value;
        _firstSet = true;
        return Complete();
    }
    /// Stores the second value; true when that completed the pair (a new pair then begins).
    bool SetSecond(PointArg<T> value) {
        _second = value;
        _secondSet = true;
        return Complete();
    }
    const T& First() const { return _first; }
    const T& Second() const { return _second; }

private:
    bool Complete() {
        if (!_firstSet || !_secondSet) {
            return false;
        }
        _firstSet = false;
        _secondSet = false;
        return true;
    }

    T _first{};
    T _second{};
    bool _firstSet = false;
    bool _secondSet = false;
};

} // namespace Quelmar::Components
