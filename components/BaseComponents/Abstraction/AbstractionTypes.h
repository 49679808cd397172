#pragma once

#include "engine/reflect/TypeRegistry.h"
#include "runtime/Utility/LibraryNames.h"

namespace Quelmar::Components {

/// Registers the non-generic bases ("Quelmar.Components.TimerAbstract") and
/// "Quelmar.Components.HideSetGetFlags". The generic bases are registered per argument by the
/// folder that uses them (`SetGetAbstract<float>` before its concrete class).
void RegisterAbstractionTypes(Engine::TypeRegistry& registry);

/// Registers the generic base `T` as `name` in library "Quelmar" unless the registry has it:
/// several folders use a base with the same argument, and whichever comes first registers it.
template <class T>
void RegisterGenericBaseOnce(Engine::TypeRegistry& registry, const char* name) {
    if (registry.Find<T>() == nullptr) {
        registry.Register<T>(COMPONENTS_LIBRARY_STR, name);
    }
}

} // namespace Quelmar::Components
