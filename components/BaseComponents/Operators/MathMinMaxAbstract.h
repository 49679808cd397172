#pragma once

#include "components/BaseComponents/Operators/MathSingleOperationAbstract.h"
#include "engine/reflect/StoredName.h"

namespace Quelmar::Components {

/// Base of the one-operand operators bounded by a range (a clamp): `SetMin` and `SetMax` store
/// new bounds without firing anything; the bounds start as `DefaultMin` and `DefaultMax`, copied
/// once by the construction hook. The concrete `Operation` reads `min` and `max`. Register
/// `MathMinMaxAbstract<T>` after `MathSingleOperationAbstract<T>`. Main thread only.
template <class T>
class MathMinMaxAbstract : public MathSingleOperationAbstract<T> {
public:
    INPUT_POINT<T> SetMin;
    INPUT_POINT<T> SetMax;
    T DefaultMin{};
    T DefaultMax{};

    /// The inherited hook, then the bound handlers and the copy of the defaults.
    void Constructor() override {
        MathSingleOperationAbstract<T>::Constructor();
        SetMin.Handler = {this, &MathMinMaxAbstract::SetMinHandler};
        SetMax.Handler = {this, &MathMinMaxAbstract::SetMaxHandler};
        min = DefaultMin;
        max = DefaultMax;
    }

    static void Describe(Engine::TypeBuilder<MathMinMaxAbstract>& t);

protected:
    MathMinMaxAbstract() = default;

    T min{};
    T max{};

private:
    void SetMinHandler(PointArg<T> value) { min = value; }
    void SetMaxHandler(PointArg<T> value) { max = value; }
};

} // namespace Quelmar::Components
