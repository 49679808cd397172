#pragma once

#include "runtime/Logic/Storage/LogicStorage.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace LogicGraph {

/// A graph source that does not describe a graph; the message names the place
/// ("Links[2].CallOrder").
class SourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The graph a graph source describes (README.md of this folder). Raises `SourceError`.
Quelmar::Core::LogicStorage GraphFromJson(const nlohmann::ordered_json& source);

/// The graph as a graph source, keys in stored order, so that `GraphFromJson` gives it back.
nlohmann::ordered_json GraphToJson(const Quelmar::Core::LogicStorage& graph);

} // namespace LogicGraph
