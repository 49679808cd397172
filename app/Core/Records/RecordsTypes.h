#pragma once

namespace Engine {
class TypeRegistry;
}

namespace GameApp {

/// Describes the persisted records and the enumerations they store.
void RegisterRecordsTypes(Engine::TypeRegistry& registry);

} // namespace GameApp
