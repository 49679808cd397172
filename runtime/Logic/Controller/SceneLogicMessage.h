#pragma once

#include "engine/reflect/StoredName.h"

#include <cstdint>
#include <string>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Quelmar {

/// A numbered message of the scene as the editor keeps it ("Quelmar.SceneLogicMessage"); the
/// running system does not read it.
struct SceneLogicMessage {
    std::int32_t Id = 0;
    std::string Name;

    static constexpr Engine::StoredName<SceneLogicMessage> STORED_NAME{"Quelmar.SceneLogicMessage"};
    static void Describe(Engine::TypeBuilder<SceneLogicMessage>& t);
};

} // namespace Quelmar
