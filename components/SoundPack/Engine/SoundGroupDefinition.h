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

/// A stored parameter naming one sound group (a channel whose sources a play mode picks from).
class SoundGroupDefinition : public Components::IWrapperData {
public:
    SoundGroupDefinition() = default;
    /// Names `group` (kept brace-constructible now that the record is polymorphic).
    SoundGroupDefinition(std::string group)
        : Group(std::move(group)) {}

    std::string Group;

    /// The editor's label and text: ("Group", `Group`).
    std::pair<std::string, std::string> GetInfo() const override { return {"Group", Group}; }

    static constexpr Engine::StoredName<SoundGroupDefinition> STORED_NAME{
        "Quelmar.SoundGroupDefinition"};
    static void Describe(Engine::TypeBuilder<SoundGroupDefinition>& t);
};

} // namespace Quelmar
