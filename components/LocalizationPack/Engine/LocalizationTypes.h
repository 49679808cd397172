#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Quelmar {

/// Describes the localization controller, its message, its data model and editor records.
void RegisterLocalizationTypes(Engine::TypeRegistry& registry);

} // namespace Quelmar
