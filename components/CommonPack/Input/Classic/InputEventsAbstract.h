#pragma once

#include "components/BaseComponents/CommonDefinition/InputEventsDefinition.h"
#include "components/CommonPack/Input/Classic/InputAbstract.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/IOutputPointParse.h"
#include "runtime/LogicComponent/OutputPoint.h"

namespace Quelmar::Components {

/// Base of input components that fire on press, release and hold
/// ("Quelmar.Components.InputEventsAbstract"): only the outputs of the kinds `Events` lists can
/// be linked.
class InputEventsAbstract : public InputAbstract, public IOutputPointParse {
public:
    OUTPUT_POINT<> Down;
    OUTPUT_POINT<> Up;
    OUTPUT_POINT<> Hold;
    InputEventsDefinition Events;

    /// "Down", "Up" or "Hold" for each kind of `Events`, each standing for its field.
    OutputPointMap GetOutputPoints() override;

    static constexpr Engine::StoredName<InputEventsAbstract> STORED_NAME{
        "Quelmar.Components.InputEventsAbstract"};
    static void Describe(Engine::TypeBuilder<InputEventsAbstract>& t);

protected:
    InputEventsAbstract() = default;
};

} // namespace Quelmar::Components
