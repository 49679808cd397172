#pragma once

namespace Engine {
class TypeRegistry;
} // namespace Engine

namespace LogicGraph {

/// Registers the classes the graph check knows (`CheckGraph`): those of the libraries linked into
/// the tool. A graph naming a class of another library is warned about as the runtime would log
/// it.
void RegisterToolTypes(Engine::TypeRegistry& registry);

} // namespace LogicGraph
