#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Quelmar {

/// Describes every class of the components library that stored graphs, message arrays or scene
/// files can name. Called once by the program (or a test) before anything is loaded.
void RegisterComponentsTypes(Engine::TypeRegistry& registry);

} // namespace Quelmar
