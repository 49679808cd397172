// logicgraph: compiles graph sources (*.graph.json) into stored graphs and dumps stored graphs.
//   logicgraph build SRC.graph.json -o OUT.bytes
//   logicgraph dump FILE.bytes
#include "engine/json/JsonError.h"
#include "engine/json/JsonParse.h"
#include "engine/nrbf/NrbfError.h"
#include "engine/nrbf/NrbfReader.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/Logic/Storage/LogicStorage.h"
#include "runtime/Logic/Storage/Serialization.h"
#include "tools/logicgraph/GraphCheck.h"
#include "tools/logicgraph/GraphJson.h"
#include "tools/logicgraph/ToolTypes.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

using Quelmar::Core::LogicStorage;
using Quelmar::Core::Serialization;

constexpr const char* Usage = "usage: logicgraph build SRC.graph.json -o OUT.bytes\n"
                              "       logicgraph dump FILE.bytes\n";

// A failure whose text already names the file at fault; `main` prints it after the program's name
// and exits with 1.
class ToolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the whole file in binary mode so that no byte is translated; an empty file gives an empty
// vector, not an error.
std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw ToolError(path + ": cannot be read");
    }
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Whether `a` and `b` name one file, through links and other spellings of the path.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    // `equivalent` needs files that exist, so an output file not yet written falls through to the
    // comparison of resolved paths below.
    if (std::filesystem::equivalent(a, b, error)) {
        return true;
    }
    std::error_code ignored;
    // `weakly_canonical` accepts paths whose last parts do not exist yet: `out/./g.bytes` and
    // `out/g.bytes` compare equal. Both calls run before the error codes are looked at, and a path
    // that cannot be resolved counts as a different file.
    return std::filesystem::weakly_canonical(a, error) ==
               std::filesystem::weakly_canonical(b, ignored) &&
           !error && !ignored;
}

int Build(const std::string& sourcePath, const std::filesystem::path& outPath) {
    // Checked before anything is read or written, since the compiled graph would otherwise take
    // the place of its own source.
    if (SameFile(sourcePath, outPath)) {
        throw ToolError(outPath.string() + ": is the source itself; give another output file");
    }
    std::vector<std::uint8_t> text = ReadFile(sourcePath);
    nlohmann::ordered_json source;
    try {
        source = Engine::JsonParse(
            std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
    } catch (const Engine::JsonError& error) {
        throw ToolError(sourcePath + ": not valid JSON: " + error.what());
    }
    std::vector<Engine::JsonProblem> problems;
    std::optional<LogicStorage> graph = LogicGraph::GraphFromJson(source, problems);
    if (!graph) {
        // Nothing has been written at this point; every problem is listed, not just the first, and
        // the exit code is 1.
        for (const Engine::JsonProblem& problem : problems) {
            std::cerr << "logicgraph: " << sourcePath << ": "
                      << (problem.Path.empty() ? "the source" : problem.Path) << ": "
                      << problem.Message << '\n';
        }
        return 1;
    }
    // Warnings do not stop the build: the graph is still written and the exit code stays 0.
    for (const std::string& warning : LogicGraph::CheckGraph(*graph)) {
        std::cerr << "logicgraph: " << sourcePath << ": warning: " << warning << '\n';
    }
    Serialization::Serialize(*graph, outPath.parent_path(), outPath.filename().string());
    return 0;
}

int Dump(const std::string& path) {
    std::vector<std::uint8_t> bytes = ReadFile(path);
    std::unique_ptr<LogicStorage> graph;
    try {
        graph = LogicStorage::Load(bytes);
    } catch (const Engine::NrbfError& error) {
        throw ToolError(path + ": not a stored graph: " + error.what());
    }
    // A null result without an exception means the bytes hold some other root; they are read again
    // just to name its class in the message.
    if (!graph) {
        Engine::NrbfGraph stored = Engine::ReadNrbf(bytes);
        const Engine::NrbfObject* root = stored.Root();
        throw ToolError(path + ": not a stored graph: its root is " +
                        (root->IsClass() ? root->Class->Name : std::string("not a class")));
    }
    std::cout << LogicGraph::GraphToJson(*graph).dump(2) << '\n';
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        // The classes go in before either command runs, as `CheckGraph` relies on them.
        LogicGraph::RegisterToolTypes(Engine::TypeRegistry::Global());
        if (args.size() == 4 && args[0] == "build" && args[2] == "-o") {
            return Build(args[1], args[3]);
        }
        if (args.size() == 2 && args[0] == "dump") {
            return Dump(args[1]);
        }
        // Any other count or order of arguments ends up here; 2 tells wrong usage apart from the 1
        // of a failed run.
        std::cerr << Usage;
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "logicgraph: " << error.what() << '\n';
        return 1;
    } catch (...) {
        std::cerr << "logicgraph: unexpected failure\n";
        return 1;
    }
}
