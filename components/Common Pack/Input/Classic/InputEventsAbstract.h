#pragma once

#include "components/Base Components/Common Definition/InputEventsDefinition.h"
#include "components/Common Pack/Input/Classic/InputAbstract.h"
#include "runtime/Logic Component/IOutputPointParse.h"
#include "runtime/Logic Component/OutputPoint.h"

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

    static void Describe(Engine::TypeBuilder<InputEventsAbstract>& t);

protected:
    InputEventsAbstract() = default;
};

} // namespace Quelmar::Components
