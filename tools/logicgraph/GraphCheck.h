#pragma once

#include "runtime/Logic/Storage/LogicStorage.h"

#include <string>
#include <vector>

namespace LogicGraph {

/// What the runtime's graph build would log and skip in `graph`, found without building it: one
/// line per fault, its place in front ("Links[2]: ..."). Active components whose class the
/// runtime's class lookup (`Quelmar::AssemblyHelper`) does not know as a logic component, active
/// links naming a component the graph does not hold, and point and variable links naming a
/// field the class lacks; the texts are the build's own. Pins of a class with a pin map
/// (`IOutputPointParse`, `IInputPointParse`) exist only once it is built and are not checked.
/// Makes one object of each class used (no construction hook runs). Main thread only.
std::vector<std::string> CheckGraph(const Quelmar::Core::LogicStorage& graph);

} // namespace LogicGraph
