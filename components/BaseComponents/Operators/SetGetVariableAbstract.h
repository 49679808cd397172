#pragma once

#include "components/BaseComponents/Abstraction/SetGetAbstract.h"
#include "components/BaseComponents/Operators/OperatorText.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/VariableLink.h"

namespace Quelmar::Components {

/// Base of the set/get components of a shared variable: the pins and pin maps of
/// `SetGetAbstract<T>`, acting on the variable bound to `Variable`. While no variable is bound a
/// set or a get logs the unbound-link error and changes nothing; a get then returns the zero
/// value (and `SetGetAbstract` still fires its output). Register `SetGetVariableAbstract<T>`
/// after `SetGetAbstract<T>`. Main thread only.
template <class T>
class SetGetVariableAbstract : public SetGetAbstract<T> {
public:
    VARIABLE_LINK<T> Variable;

    static void Describe(Engine::TypeBuilder<SetGetVariableAbstract>& t);

protected:
    SetGetVariableAbstract() = default;

    void SetValue(PointArg<T> value) override {
        if (!Variable.VariableWasSet()) {
            LogVariableNotBound(this->GetName(), "Variable");
            return;
        }
        Variable.SetValue(value);
    }

    T GetValue() override {
        if (!Variable.VariableWasSet()) {
            LogVariableNotBound(this->GetName(), "Variable");
            return T{};
        }
        return Variable.Value();
    }
};

} // namespace Quelmar::Components
