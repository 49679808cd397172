#pragma once

#include "app/Core/Utils/SoundDefinition.h"
#include "components/BaseComponents/Abstraction/SetGetAbstract.h"
#include "engine/reflect/StoredName.h"

namespace Quelmar::Components {

/// Base of the components that set and get one value of `T` of the sound named by `Sound`
/// (its `Name` and `Channel`; an empty name makes the channel a group name for the components
/// that accept groups). The pins and pin tables are `SetGetAbstract<T>`'s. Register it (after
/// `SetGetAbstract<T>`) before the concrete class.
template <class T>
class SetGetSoundAbstract : public SetGetAbstract<T> {
public:
    SoundDefinition Sound;

    static void Describe(Engine::TypeBuilder<SetGetSoundAbstract>& t);

protected:
    SetGetSoundAbstract() = default;
};

} // namespace Quelmar::Components
