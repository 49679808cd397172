#pragma once

#include "engine/reflect/TypeBuilder.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/OutputPoint.h"

#include <cstdint>

namespace Quelmar::Components {

/// Base of the cast components: `Result` tells whether a cast hit, `RaycastHit` carries each hit
/// (`ReturnDataType`). `Layers` filters the colliders by their objects' layers, `MaxDistance` is
/// how far the cast goes, `CastAll` asks for every hit instead of the first.
template <class ReturnDataType>
class PhysicsCastAbstract : public LogicComponent {
public:
    OUTPUT_POINT<bool> Result;
    OUTPUT_POINT<ReturnDataType> RaycastHit;
    std::int32_t Layers = 0;
    float MaxDistance = 0.0f;
    bool CastAll = false;

    static void Describe(Engine::TypeBuilder<PhysicsCastAbstract>& t) {
        t.template Base<LogicComponent>().template GenericArguments<ReturnDataType>();
        t.Field("Result", &PhysicsCastAbstract::Result);
        t.Field("RaycastHit", &PhysicsCastAbstract::RaycastHit);
        t.Field("Layers", &PhysicsCastAbstract::Layers);
        t.Field("MaxDistance", &PhysicsCastAbstract::MaxDistance);
        t.Field("CastAll", &PhysicsCastAbstract::CastAll);
    }

protected:
    PhysicsCastAbstract() = default;
};

} // namespace Quelmar::Components
