#pragma once

#include "engine/EngineTypes.h"

#include <string_view>

namespace Engine {
class TypeInfo;
class TypeRegistry;
} // namespace Engine

namespace Quelmar {

/// Finds component classes by (library, full class name) for the graph builder, over one type
/// registry (the process registry unless `Reset` named another).
///
/// The registry's libraries are listed once, at the first lookup; each library name asked for is
/// looked for once and the answer kept, also when there is none, so a missing library costs one
/// search for the process. Libraries whose names contain "System", the engine's runtime or
/// editor library name, or "QuelmarEditor" are never found. Main thread only.
class AssemblyHelper {
public:
    /// The engine's own libraries, which never hold logic components.
    static constexpr std::string_view ENGINE_RUNTIME_LIBRARY_STR = Engine::ENGINE_LIBRARY;
    static constexpr std::string_view ENGINE_EDITOR_LIBRARY_STR = "EngineEditor";

    /// The class `fullName` of the library `library`, or null.
    static const Engine::TypeInfo* GetAssemblyType(std::string_view library,
                                                   std::string_view fullName);

    /// The registry the lookup searches; its component types describe their pins and hooks.
    static Engine::TypeRegistry& Registry();

    /// Forgets the library list and the cache and searches `registry` from now on. For tests and
    /// for programs that fill a registry of their own; never called by the runtime itself.
    static void Reset(Engine::TypeRegistry& registry);
};

} // namespace Quelmar
