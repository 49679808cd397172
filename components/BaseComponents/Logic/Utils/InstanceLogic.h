#pragma once

#include "engine/reflect/StoredName.h"
#include "engine/reflect/Value.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/OutputPoint.h"

#include <string>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Quelmar::Components {

/// The entry of a graph run as a logic instance ("Quelmar.Components.InstanceLogic"). The
/// controller executes the first one of the new instance: `InstanceId` with the instance's id,
/// then `Data` with the data handed to it, before the instance's start hooks.
class InstanceLogic : public LogicComponent {
public:
    OUTPUT_POINT<std::string> InstanceId;
    OUTPUT_POINT<Engine::Value> Data;

    static constexpr Engine::StoredName<InstanceLogic> STORED_NAME{
        "Quelmar.Components.InstanceLogic"};
    static void Describe(Engine::TypeBuilder<InstanceLogic>& t);
};

} // namespace Quelmar::Components
