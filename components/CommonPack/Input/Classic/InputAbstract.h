#pragma once

#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/LogicComponent.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Quelmar::Components {

/// Base of the input components ("Quelmar.Components.InputAbstract"): they process input only
/// while `currentState` is true, which `SetState` switches.
class InputAbstract : public LogicComponent {
public:
    INPUT_POINT<bool> SetState;
    bool currentState = true;

    void Constructor() override { SetState.Handler = {this, &InputAbstract::SetStateHandler}; }

    static constexpr Engine::StoredName<InputAbstract> STORED_NAME{
        "Quelmar.Components.InputAbstract"};
    static void Describe(Engine::TypeBuilder<InputAbstract>& t);

protected:
    InputAbstract() = default;

private:
    void SetStateHandler(bool state) { currentState = state; }
};

} // namespace Quelmar::Components
