#pragma once

#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/IWrapperData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Quelmar::Components {

/// The kinds of input event ("Quelmar.Components.InputEventType").
enum class InputEventType : std::int32_t { Down = 0, Up = 1, Hold = 2 };

/// Which input events a component reacts to ("Quelmar.Components.InputEventsDefinition"): a bit
/// mask (bit 0 `Down`, bit 1 `Up`, bit 2 `Hold`), every kind when negative. JSON: {"_mask"}.
class InputEventsDefinition : public IWrapperData {
public:
    InputEventsDefinition() = default;
    explicit InputEventsDefinition(std::int32_t mask)
        : _mask(mask) {}

    /// The kinds of the mask in the order `Down`, `Up`, `Hold`. Built on the first call that
    /// finds any and kept from then on.
    const std::vector<InputEventType>& GetEvents() const;

    /// ("Events", the kinds' names joined with ", ").
    std::pair<std::string, std::string> GetInfo() const override;

    static constexpr Engine::StoredName<InputEventsDefinition> STORED_NAME{
        "Quelmar.Components.InputEventsDefinition"};
    static void Describe(Engine::TypeBuilder<InputEventsDefinition>& t);

private:
    std::int32_t _mask = -1;
    mutable std::vector<InputEventType> _listEvents;
};

} // namespace Quelmar::Components
