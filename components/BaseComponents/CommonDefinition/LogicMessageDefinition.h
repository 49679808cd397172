/*
 * Pairs a public message number with a private name that `GetInfo` hands out under the label
 * "Message".
 */
#pragma once

#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/IWrapperData.h"

#include <cstdint>
#include <string>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Quelmar::Components {

/// A numbered logic message ("Quelmar.Components.LogicMessageDefinition"). JSON: {"Id", "_name"}.
class LogicMessageDefinition : public IWrapperData {
public:
    std::int32_t Id = 0;

    LogicMessageDefinition() = default;
    // Explicit, so a bare integer never converts silently to a message; without a second argument
    // the name stays empty.
    explicit LogicMessageDefinition(std::int32_t id, std::string name = {})
        : Id(id)
        , _name(std::move(name)) {}

    std::pair<std::string, std::string> GetInfo() const override { return {"Message", _name}; }

    static constexpr Engine::StoredName<LogicMessageDefinition> STORED_NAME{
        "Quelmar.Components.LogicMessageDefinition"};
    static void Describe(Engine::TypeBuilder<LogicMessageDefinition>& t);

private:
    // Has no setter: it comes from the constructor or through the field that `Describe` registers.
    std::string _name;
};

} // namespace Quelmar::Components
