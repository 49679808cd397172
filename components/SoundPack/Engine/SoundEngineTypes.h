#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Quelmar {

/// Registers the sound engine, its enums and the sound definition records.
void RegisterSoundEngineTypes(Engine::TypeRegistry& registry);

} // namespace Quelmar
