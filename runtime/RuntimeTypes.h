#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Quelmar {

/// Describes every class of the runtime library that stored graphs, message arrays or scene files
/// can name. Called once by the program (or a test) before anything is loaded.
void RegisterRuntimeTypes(Engine::TypeRegistry& registry);

} // namespace Quelmar
