/*
 * Fills the tool's registry with exactly the demo game's classes.
 */
#include "tools/logicgraph/ToolTypes.h"

#include "tools/vehicle-game/AllTypes.h"

namespace LogicGraph {

void RegisterToolTypes(Engine::TypeRegistry& registry) {
    Demo::RegisterAllTypes(registry);
}

} // namespace LogicGraph
