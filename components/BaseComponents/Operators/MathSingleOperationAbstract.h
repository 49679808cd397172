#pragma once

#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/OutputPoint.h"
#include "runtime/LogicComponent/PointArg.h"

namespace Quelmar::Components {

/// Base of the operators of one operand: each value on `Operand` fires `Result` with
/// `Operation` of it. Register `MathSingleOperationAbstract<T>` (after `LogicComponent`) before
/// the concrete class. Main thread only.
template <class T>
class MathSingleOperationAbstract : public LogicComponent {
public:
    INPUT_POINT<T> Operand;
    OUTPUT_POINT<T> Result;

    /// Assigns the handler of `Operand`; an override calls this first.
    void Constructor() override {
        Operand.Handler = {this, &MathSingleOperationAbstract::OperandHandler};
    }

    static void Describe(Engine::TypeBuilder<MathSingleOperationAbstract>& t);

protected:
    MathSingleOperationAbstract() = default;

    /// The result for `operand`.
    virtual T Operation(PointArg<T> operand) = 0;

private:
    void OperandHandler(PointArg<T> value) { Result.Execute(Operation(value)); }
};

} // namespace Quelmar::Components
