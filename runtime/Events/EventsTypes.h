#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Quelmar {

/// Describes the bus and its requirement enum. Message classes register themselves with
/// `RegisterMessage` (BaseEvent.h) in the folders that declare them.
void RegisterEventsTypes(Engine::TypeRegistry& registry);

} // namespace Quelmar
