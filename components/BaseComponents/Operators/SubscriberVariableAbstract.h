#pragma once

#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/OutputPoint.h"
#include "runtime/LogicComponent/PointArg.h"
#include "runtime/LogicComponent/VariableLink.h"

namespace Quelmar::Components {

/// Base of the observers of a shared variable: an assignment to the variable bound to `Variable`
/// fires `OnChanged` when it changed the value and then always `OnSet` with the new value. The
/// construction hook subscribes both (pending until the link is bound); nothing unsubscribes
/// them. Register `SubscriberVariableAbstract<T>` (after `LogicComponent`) before the concrete
/// class. Main thread only.
template <class T>
class SubscriberVariableAbstract : public LogicComponent {
public:
    OUTPUT_POINT<> OnChanged;
    OUTPUT_POINT<T> OnSet;
    VARIABLE_LINK<T> Variable;

    /// Subscribes the two callbacks; an override calls this first.
    void Constructor() override {
        Variable.AddChangedEventHandler({this, &SubscriberVariableAbstract::ChangedHandler});
        Variable.AddSetEventHandler({this, &SubscriberVariableAbstract::SetHandler});
    }

    static void Describe(Engine::TypeBuilder<SubscriberVariableAbstract>& t);

protected:
    SubscriberVariableAbstract() = default;

private:
    void ChangedHandler() { OnChanged.Execute(); }
    void SetHandler(PointArg<T> value) { OnSet.Execute(value); }
};

} // namespace Quelmar::Components
