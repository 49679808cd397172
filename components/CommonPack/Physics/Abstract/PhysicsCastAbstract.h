#pragma once

#include "engine/reflect/StoredName.h"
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

    static void Describe(Engine::TypeBuilder<PhysicsCastAbstract>& t);

protected:
    PhysicsCastAbstract() = default;
};

} // namespace Quelmar::Components
