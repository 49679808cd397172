#pragma once

#include "components/BaseComponents/Operators/OperatorText.h"
#include "engine/log/Debug.h"
#include "engine/reflect/StoredName.h"
#include "engine/text/Format.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/PointArg.h"

namespace Quelmar::Components {

/// The error of a value a cast operator could not convert: {0} the component, {1} the value,
/// {2} the class of the value.
inline constexpr const char* CAST_ERROR_STR =
    "[Quelmar]: LogicComponent [{0}] error cast [value = {1}, type = {2}]]";

/// Base of the conversions of a value to another type: each value on `Value` goes to
/// `CastValue`, which fires the concrete class's own outputs on success; a failure logs
/// `CAST_ERROR_STR` (a null value names its class "null"). Register `CastToTypeAbstract<T>`
/// (after `LogicComponent`) before the concrete class. Main thread only.
template <class T>
class CastToTypeAbstract : public LogicComponent {
public:
    INPUT_POINT<T> Value;

    /// Assigns the handler of `Value`; an override calls this first.
    void Constructor() override { Value.Handler = {this, &CastToTypeAbstract::ValueHandler}; }

    static void Describe(Engine::TypeBuilder<CastToTypeAbstract>& t);

protected:
    CastToTypeAbstract() = default;

    /// Converts `value` and fires the outputs; false when it cannot.
    virtual bool CastValue(PointArg<T> value) = 0;

private:
    void ValueHandler(PointArg<T> value) {
        if (!CastValue(value)) {
            Engine::Debug::LogError(Engine::Format(
                CAST_ERROR_STR, GetName(), OperatorValueText(value), OperatorValueTypeName(value)));
        }
    }
};

} // namespace Quelmar::Components
