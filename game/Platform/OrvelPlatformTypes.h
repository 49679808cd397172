#pragma once

namespace Engine {
class TypeRegistry;
}

/// Registers the game's catalogue classes (library "Game"); the catalogue base types
/// (`PlatformBase::RegisterPlatformTypes`) first.
void RegisterOrvelPlatformTypes(Engine::TypeRegistry& registry);
