#pragma once

#include "components/BaseComponents/Abstraction/QuelObjectAbstract.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/OutputPoint.h"
#include "runtime/LogicComponent/PointArg.h"

namespace Quelmar::Components {

/// Base of the components that apply one value of `P` to the referenced object of kind `T`:
/// `SetExternal` applies the value it carries, `SetInternal` the component's own
/// (`GetInternalValue`); `Complete` follows only when the object was there (a missing object
/// logs the warning and executes nothing).
template <class T, class P>
class QuelObjectSetAbstract : public QuelObjectAbstract<T> {
public:
    INPUT_POINT<P> SetExternal;
    INPUT_POINT<> SetInternal;
    OUTPUT_POINT<> Complete;

    void Constructor() override {
        SetInternal.Handler = {this, &QuelObjectSetAbstract::SetInternalHandler};
        SetExternal.Handler = {this, &QuelObjectSetAbstract::SetExternalHandler};
    }

    static void Describe(Engine::TypeBuilder<QuelObjectSetAbstract>& t);

protected:
    QuelObjectSetAbstract() = default;

    /// Applies `value` to the referenced object, which is present.
    virtual void SetValueToParam(PointArg<P> value) = 0;
    /// The component's own value, for `SetInternal`.
    virtual P GetInternalValue() = 0;

    void SetValue(PointArg<P> value) {
        this->DoActionAfterValidation(ValidatedAction([this, &value] {
            SetValueToParam(value);
            Complete.Execute();
        }));
    }
    void SetInternalHandler() { SetValue(GetInternalValue()); }
    void SetExternalHandler(PointArg<P> value) { SetValue(value); }
};

} // namespace Quelmar::Components
