#pragma once

#include "components/BaseComponents/Operators/ArrayItems.h"
#include "components/BaseComponents/Operators/OperatorText.h"
#include "engine/reflect/StoredName.h"
#include "engine/reflect/ValueContainers.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/OutputPoint.h"
#include "runtime/LogicComponent/VariableLink.h"

#include <vector>

namespace Quelmar::Components {

/// Base of the loops over a shared array: `Do` fires `ReturnValue` with each item of the array
/// bound to `ArrayVariable`, in index order, and then `Complete` (also for an empty array). The
/// array is taken once, when the loop starts, so handlers that assign the variable another array
/// do not change the running loop. While no variable is bound `Do` logs the unbound-link error
/// and fires nothing; a null array throws `NullReferenceError` to the caller. Register
/// `ForEachLoopAbstract<T>` (after `LogicComponent`) before the concrete class. Main thread only.
template <class T>
class ForEachLoopAbstract : public LogicComponent {
public:
    INPUT_POINT<> Do;
    OUTPUT_POINT<T> ReturnValue;
    OUTPUT_POINT<> Complete;
    VARIABLE_LINK<Engine::SharedArray<T>> ArrayVariable;

    /// Assigns the handler of `Do`; an override calls this first.
    void Constructor() override { Do.Handler = {this, &ForEachLoopAbstract::DoHandler}; }

    static void Describe(Engine::TypeBuilder<ForEachLoopAbstract>& t);

protected:
    ForEachLoopAbstract() = default;

private:
    void DoHandler() {
        if (!ArrayVariable.VariableWasSet()) {
            LogVariableNotBound(GetName(), "ArrayVariable");
            return;
        }
        // The loop's own handle keeps the array it started with alive.
        const Engine::SharedArray<T> array = ArrayVariable.Value();
        for (const T& item : ArrayItems(array)) {
            ReturnValue.Execute(item);
        }
        Complete.Execute();
    }
};

} // namespace Quelmar::Components
