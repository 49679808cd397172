#pragma once

#include "engine/reflect/StoredName.h"
#include "runtime/LogicComponent/IWrapperData.h"

#include <string>
#include <utility>

namespace Engine {
template <class T>
class TypeBuilder;
} // namespace Engine

namespace Quelmar {

/// A stored parameter naming one sound channel (the name of a mixer group).
class ChannelDefinition : public Components::IWrapperData {
public:
    ChannelDefinition() = default;
    /// Names `channel` (kept brace-constructible now that the record is polymorphic).
    ChannelDefinition(std::string channel)
        : Channel(std::move(channel)) {}

    std::string Channel;

    /// The editor's label and text: ("Sound", `Channel`).
    std::pair<std::string, std::string> GetInfo() const override { return {"Sound", Channel}; }

    static constexpr Engine::StoredName<ChannelDefinition> STORED_NAME{"Quelmar.ChannelDefinition"};
    static void Describe(Engine::TypeBuilder<ChannelDefinition>& t);
};

} // namespace Quelmar
