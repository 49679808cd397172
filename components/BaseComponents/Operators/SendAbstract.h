#pragma once

#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/OutputPoint.h"

namespace Quelmar::Components {

/// Base of the constant sources: `Send` fires `Data` with the stored `Value`. Register
/// `SendAbstract<T>` (after `LogicComponent`) before the concrete class. Main thread only.
template <class T>
class SendAbstract : public LogicComponent {
public:
    INPUT_POINT<> Send;
    OUTPUT_POINT<T> Data;
    T Value{};

    /// Assigns the handler of `Send`; an override calls this first.
    void Constructor() override { Send.Handler = {this, &SendAbstract::SendHandler}; }

    static void Describe(Engine::TypeBuilder<SendAbstract>& t);

protected:
    SendAbstract() = default;

private:
    void SendHandler() { Data.Execute(Value); }
};

} // namespace Quelmar::Components
