// Reads the input as a graph source, as the graph tool's build does (parsed with JsonParse).
// A text that does not parse may raise JsonError and nothing else; a source that does not
// describe a graph is refused with its problems and throws nothing;
// a graph that reads must dump to a source that reads back as the same graph, and must store
// and load again as the same graph.
#include "engine/json/JsonError.h"
#include "engine/json/JsonParse.h"
#include "runtime/Logic/Storage/LogicStorage.h"
#include "runtime/Logic/Storage/Serialization.h"
#include "tools/logicgraph/GraphJson.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nlohmann::ordered_json source;
    try {
        source = Engine::JsonParse(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const Engine::JsonError&) {
        return 0;
    }
    std::vector<Engine::JsonProblem> problems;
    std::optional<Quelmar::Core::LogicStorage> graph = LogicGraph::GraphFromJson(source, problems);
    if (!graph) {
        return 0;
    }
    // Links and groups without an id get a fresh one, so the first dump is the reference.
    const nlohmann::ordered_json dumped = LogicGraph::GraphToJson(*graph);
    std::optional<Quelmar::Core::LogicStorage> again = LogicGraph::GraphFromJson(dumped, problems);
    if (!again || LogicGraph::GraphToJson(*again) != dumped) {
        std::abort();
    }
    const std::vector<std::uint8_t> stored = Quelmar::Core::Serialization::SerializeToBytes(*again);
    auto loaded = Quelmar::Core::LogicStorage::Load(stored);
    if (!loaded || LogicGraph::GraphToJson(*loaded) != dumped) {
        std::abort();
    }
    return 0;
}
