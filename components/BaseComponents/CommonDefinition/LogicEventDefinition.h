#pragma once

#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/IWrapperData.h"

#include <string>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Quelmar::Components {

/// A jump between two graphs ("Quelmar.Components.LogicEventDefinition"): each side names its
/// own graph in `FromId` and the partner graph in `ToId`. JSON: {"ToId", "FromId", "_name"}.
class LogicEventDefinition : public IWrapperData {
public:
    std::string ToId;
    std::string FromId;

    LogicEventDefinition() = default;
    LogicEventDefinition(std::string toId, std::string fromId, std::string name = {})
        : ToId(std::move(toId))
        , FromId(std::move(fromId))
        , _name(std::move(name)) {}

    std::pair<std::string, std::string> GetInfo() const override { return {"Logic", _name}; }

    static constexpr Engine::StoredName<LogicEventDefinition> STORED_NAME{
        "Quelmar.Components.LogicEventDefinition"};
    static void Describe(Engine::TypeBuilder<LogicEventDefinition>& t);

private:
    std::string _name;
};

} // namespace Quelmar::Components
