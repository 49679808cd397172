#pragma once

#include "components/CommonPack/Physics/QuelPhysics.h"
#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/IWrapperData.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Quelmar::Components {

/// Which contact events a component wants ("Quelmar.Components.PhysicsEventsDefinition"): a bit
/// mask (bit 0 `Enter`, bit 1 `Exit`, bit 2 `Stay`; higher bits ignored), all three when
/// negative. JSON: {"_mask"}.
class PhysicsEventsDefinition : public IWrapperData {
public:
    PhysicsEventsDefinition() = default;
    explicit PhysicsEventsDefinition(std::int32_t mask)
        : _mask(mask) {}

    /// The wanted types in the order `Enter`, `Exit`, `Stay`. Built on the first call that finds
    /// any and kept from then on; a mask that wants nothing is tried again on the next call.
    const std::vector<QuelPhysics::PhysicsEventType>& GetEvents() const;

    /// ("Events", the wanted types' names joined with ", ").
    std::pair<std::string, std::string> GetInfo() const override;

    static constexpr Engine::StoredName<PhysicsEventsDefinition> STORED_NAME{
        "Quelmar.Components.PhysicsEventsDefinition"};
    static void Describe(Engine::TypeBuilder<PhysicsEventsDefinition>& t);

private:
    std::int32_t _mask = -1;
    mutable std::vector<QuelPhysics::PhysicsEventType> _listEvents;
};

} // namespace Quelmar::Components
