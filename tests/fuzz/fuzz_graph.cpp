// Reads the input as a graph source, as the graph tool's build does (parsed with JsonParse).
// A source that does not describe a graph may raise JsonError or SourceError and nothing else;
// a graph that reads must dump to a source that reads back as the same graph, and must store
// and load again as the same graph.
#include "engine/json/JsonError.h"
#include "engine/json/JsonParse.h"
#include "runtime/Logic/Storage/LogicStorage.h"
#include "runtime/Logic/Storage/Serialization.h"
#include "tools/logicgraph/GraphJson.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Quelmar::Core::LogicStorage graph;
    try {
        graph = LogicGraph::GraphFromJson(
            Engine::JsonParse(std::string_view(reinterpret_cast<const char*>(data), size)));
    } catch (const Engine::JsonError&) {
        return 0;
    } catch (const LogicGraph::SourceError&) {
        return 0;
    }
    // Links and groups without an id get a fresh one, so the first dump is the reference.
    const nlohmann::ordered_json dumped = LogicGraph::GraphToJson(graph);
    const Quelmar::Core::LogicStorage again = LogicGraph::GraphFromJson(dumped);
    if (LogicGraph::GraphToJson(again) != dumped) {
        std::abort();
    }
    const std::vector<std::uint8_t> stored = Quelmar::Core::Serialization::SerializeToBytes(again);
    auto loaded = Quelmar::Core::LogicStorage::Load(stored);
    if (!loaded || LogicGraph::GraphToJson(*loaded) != dumped) {
        std::abort();
    }
    return 0;
}
