#pragma once

#include "components/CommonPack/Branching/Switch/SwitchAbstract.h"
#include "engine/reflect/StoredName.h"

#include <cstdint>

namespace Quelmar::Components {

/// A switch on whole numbers ("Quelmar.Components.SwitchInt"): pins named by the decimal text of
/// each listed value ("0", "1", "-3").
class SwitchInt : public SwitchAbstract<std::int32_t> {
public:
    static constexpr Engine::StoredName<SwitchInt> STORED_NAME{"Quelmar.Components.SwitchInt"};
    static void Describe(Engine::TypeBuilder<SwitchInt>& t);

protected:
    bool CompareEqual(std::int32_t checked, const std::int32_t& listed) const override {
        return checked == listed;
    }
    std::string GetValueString(const std::int32_t& value) const override {
        return std::to_string(value);
    }
};

/// Registers `SwitchAbstract<std::int32_t>` and `SwitchInt`.
void RegisterSwitchTypes(Engine::TypeRegistry& registry);

} // namespace Quelmar::Components
