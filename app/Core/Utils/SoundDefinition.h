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

/// A stored parameter naming one sound: its name and the channel (mixer group) it plays on.
/// Components keep it among their parameters; an empty `Name` makes `Channel` a group name for
/// the components that accept groups.
class SoundDefinition : public Components::IWrapperData {
public:
    std::string Name;
    std::string Channel;

    /// The editor's label and text: ("Sound", `Name`), or ("Sound", `Channel`) without a name.
    std::pair<std::string, std::string> GetInfo() const override;

    static constexpr Engine::StoredName<SoundDefinition> STORED_NAME{"Quelmar.SoundDefinition"};
    static void Describe(Engine::TypeBuilder<SoundDefinition>& t);
};

} // namespace Quelmar
