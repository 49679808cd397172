// Reading a stored graph of 10,000 components and 20,000 links from bytes in memory into a
// LogicStorage, against reading the same stream's bytes from disk into memory.
//   bench_nrbf [benchmark flags]
//   bench_nrbf --write-stream FILE [COMPONENTS LINKS]   writes the benchmark's stream (for timing
//                                                       the reference deserializer on it)
#include "runtime/Logic/Storage/LogicStorage.h"
#include "runtime/Logic/Storage/Serialization.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>

namespace {

using Quelmar::Core::LogicStorage;
using Quelmar::Core::Serialization;

std::string IdText(int kind, int index) {
    char text[40];
    std::snprintf(text, sizeof text, "%08x-%04x-4000-8000-%012x", index * 2654435761u, kind, index);
    return text;
}

// A graph shaped like an authored one: every component of a few common kinds, two links each.
LogicStorage MakeGraph(int components, int links) {
    LogicStorage graph;
    graph.Id = IdText(0, 0);
    graph.Name = "Benchmark graph";
    graph.SceneName = "Benchmark";
    const char* types[] = {
        "Quelmar.Components.DelayComponent", "Quelmar.Components.OnStartComponent",
        "Quelmar.Components.Variables+BoolVariable", "Quelmar.Components.LogicMessage"};
    for (int i = 0; i < components; ++i) {
        auto& c = graph.Components.Items.emplace_back(Identifier::StoredId{IdText(1, i)});
        c.InstanceName = "Component " + std::to_string(i);
        c.Type = types[i % 4];
        c.Assembly = "Quelmar";
        c.JsonData = "{\"Time\":1.5,\"Index\":" + std::to_string(i) + "}";
        c.Position = {static_cast<float>(i % 100) * 150.0f, static_cast<float>(i / 100) * -90.0f};
        if (i % 2 == 0) {
            c.Color = "#97DD7FFF";
        }
        c.IsActive = i % 10 != 0;
    }
    for (int i = 0; i < links; ++i) {
        auto& l = graph.Links.Items.emplace_back(Identifier::StoredId{IdText(2, i)});
        l.SourceComponent =
            graph.Components.Items[static_cast<std::size_t>(i / 2 % components)].Id();
        l.TargetComponent =
            graph.Components.Items[static_cast<std::size_t>((i / 2 + 1 + i % 2) % components)].Id();
        l.IsVariable = i % 5 == 0;
        if (l.IsVariable) {
            l.variableName = "Target";
        } else {
            l.OutputPoint = "OnEnd";
            l.InputPoint = "Start";
        }
        l.CallOrder = i % 7 == 0 ? -1 : i;
    }
    return graph;
}

const std::vector<std::uint8_t>& Stream() {
    static const std::vector<std::uint8_t> bytes =
        Serialization::SerializeToBytes(MakeGraph(10000, 20000));
    return bytes;
}

const std::vector<std::uint8_t>& SmallStream() {
    static const std::vector<std::uint8_t> bytes =
        Serialization::SerializeToBytes(MakeGraph(2000, 4000));
    return bytes;
}

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

void ReadIntoStorage(benchmark::State& state, const std::vector<std::uint8_t>& bytes) {
    for (auto _ : state) {
        std::unique_ptr<LogicStorage> graph = LogicStorage::Load(bytes);
        if (!graph || graph->Links.Items.empty()) {
            state.SkipWithError("the stream did not load");
        }
        benchmark::DoNotOptimize(graph);
        // Reading is timed; freeing the loaded graph is not.
        state.PauseTiming();
        graph.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void ReadFileBytes(benchmark::State& state, const std::filesystem::path& path) {
    for (auto _ : state) {
        std::ifstream file(path, std::ios::binary);
        std::vector<std::uint8_t> bytes(std::filesystem::file_size(path));
        file.read(reinterpret_cast<char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        benchmark::DoNotOptimize(bytes.data());
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--write-stream") == 0) {
        int components = argc >= 5 ? std::stoi(argv[3]) : 10000;
        int links = argc >= 5 ? std::stoi(argv[4]) : 20000;
        WriteFile(argv[2], Serialization::SerializeToBytes(MakeGraph(components, links)));
        return 0;
    }
    // Steady state: freed memory stays with the process, as in a running game (and in the
    // reference runtime's collected heap), instead of going back to the system after every
    // iteration and being faulted in afresh by the next.
    mallopt(M_MMAP_THRESHOLD, 32 << 20); // the largest glibc takes
    mallopt(M_TRIM_THRESHOLD, 512 << 20);

    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("bench_nrbf-" + std::to_string(::getpid()) + ".bytes");
    WriteFile(file, Stream());

    benchmark::RegisterBenchmark("nrbf_read_vs_file_read/ours", [](benchmark::State& state) {
        ReadIntoStorage(state, Stream());
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("nrbf_read_vs_file_read/reference", [file](
                                                                         benchmark::State& state) {
        ReadFileBytes(state, file);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(
        "nrbf_read_2000_components_4000_links",
        [](benchmark::State& state) { ReadIntoStorage(state, SmallStream()); })
        ->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove(file);
    return 0;
}
