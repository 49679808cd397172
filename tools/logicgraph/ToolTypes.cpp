#include "tools/logicgraph/ToolTypes.h"

#include "engine/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/RuntimeTypes.h"

namespace LogicGraph {

void RegisterToolTypes(Engine::TypeRegistry& registry) {
    Engine::RegisterEngineTypes(registry);
    Quelmar::RegisterRuntimeTypes(registry);
}

} // namespace LogicGraph
