#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Quelmar {

/// Describes the classes of app/Core/Utils that stored graphs or scene files can name.
void RegisterUtilsTypes(Engine::TypeRegistry& registry);

} // namespace Quelmar
