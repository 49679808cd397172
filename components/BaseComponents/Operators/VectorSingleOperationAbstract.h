#pragma once

#include "components/BaseComponents/Operators/VectorType.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/IInputPointParse.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/LogicComponent.h"

namespace Quelmar::Components {

/// Base of the operations on one vector ("Quelmar.Components.VectorSingleOperationAbstract"):
/// offers the input of the size `Vector` chooses (`Vector2In`, `Vector3In` or `Vector4In`; none
/// for another value). The base assigns no handler: the concrete class assigns the handlers and
/// adds its outputs. Main thread only.
class VectorSingleOperationAbstract : public LogicComponent, public IInputPointParse {
public:
    INPUT_POINT<Engine::Vector2> Vector2In;
    INPUT_POINT<Engine::Vector3> Vector3In;
    INPUT_POINT<Engine::Vector4> Vector4In;
    VectorType Vector = VectorType::Vector2;

    InputPointMap GetInputPoints() override;

    static constexpr Engine::StoredName<VectorSingleOperationAbstract> STORED_NAME{
        "Quelmar.Components.VectorSingleOperationAbstract"};
    static void Describe(Engine::TypeBuilder<VectorSingleOperationAbstract>& t);

protected:
    VectorSingleOperationAbstract() = default;
};

} // namespace Quelmar::Components
