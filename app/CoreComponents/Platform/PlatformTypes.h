#pragma once

namespace Engine {
class TypeRegistry;
}

namespace PlatformBase {

/// Registers the catalogue's enumerations, interfaces, base records and the catalogue
/// controller's messages (library "Game"). Needs the component library's types (bundle and
/// localization definitions) registered first.
void RegisterPlatformTypes(Engine::TypeRegistry& registry);

} // namespace PlatformBase
