#pragma once

#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/PointArg.h"

namespace Quelmar::Components {

/// Base of the components that take a physics record (`ParamType`) apart: `Data` hands it to
/// `DataHandler`, which fires the concrete component's outputs.
template <class ParamType>
class PhysicsParameterAbstract : public LogicComponent {
public:
    INPUT_POINT<ParamType> Data;

    /// Binds `Data` to `DataHandler` (through its virtual slot).
    void Constructor() override { Data.Handler = {this, &PhysicsParameterAbstract::DataHandler}; }

    static void Describe(Engine::TypeBuilder<PhysicsParameterAbstract>& t);

protected:
    PhysicsParameterAbstract() = default;

    /// Fires the outputs for one record.
    virtual void DataHandler(PointArg<ParamType> data) = 0;
};

} // namespace Quelmar::Components
