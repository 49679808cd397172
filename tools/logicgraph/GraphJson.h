#pragma once

#include "engine/json/JsonProblem.h"
#include "runtime/Logic/Storage/LogicStorage.h"

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

namespace LogicGraph {

/// The graph a graph source describes (README.md of this folder), or nothing when the source
/// does not describe one: then `problems` names each place and what was expected there
/// ("Links[2].CallOrder: expected a 32-bit integer"). `source` comes from `Engine::JsonParse`, so
/// its depth is bounded. Nothing throws.
std::optional<Quelmar::Core::LogicStorage>
GraphFromJson(const nlohmann::ordered_json& source, std::vector<Engine::JsonProblem>& problems);

/// The graph as a graph source, keys in stored order, so that `GraphFromJson` gives it back.
nlohmann::ordered_json GraphToJson(const Quelmar::Core::LogicStorage& graph);

} // namespace LogicGraph
