// The logic runtime against the plain work it stands in for: building a stored graph against
// only parsing its components' parameters, firing an output point against a loop of plain
// callbacks, and one frame of hook dispatch against a loop over the same bound callbacks.
#include "engine/core/SceneObject.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/log/Debug.h"
#include "engine/player/Player.h"
#include "runtime/Logic/Controller/HookMethodMap.h"
#include "runtime/Logic/Controller/LogicBuilder.h"
#include "runtime/Logic/Controller/LogicController.h"
#include "runtime/Logic/Storage/LogicStorage.h"
#include "runtime/LogicComponent/HookKind.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/LogicComponent/OutputPoint.h"
#include "runtime/RuntimeTypes.h"
#include "runtime/Utility/AssemblyHelper.h"
#include "runtime/Utility/IDisposable.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

namespace {

// Google Benchmark pairs: each "/ours" case drives the logic runtime and its "/reference" partner
// does the comparable bare work. The build and frame-hook cases start from the graph `MakeGraph`
// writes, whose type, pin and field names must match what `Node` describes and `Registry`
// registers. The point cases skip the graph and link nodes by hand. Setup sits before the timing
// loop in every case, so only the loop body is measured.
constexpr int kComponents = 10000;
constexpr int kInputs = 1000;

// A component with a few parameters, two pins of each side and a frame hook.
class Node : public Quelmar::LogicComponent {
public:
    Quelmar::INPUT_POINT<> In;
    Quelmar::INPUT_POINT<int> Value;
    Quelmar::OUTPUT_POINT<> Out;
    Quelmar::OUTPUT_POINT<int> Number;
    int Count = 0;
    float Speed = 1.0f;
    std::string Label;
    // Raised by the handlers and the hook, then read after the point benchmarks' loops so that the
    // calls have a result the optimizer must keep. It is left out of `Describe`, so it is not one
    // of the type's described fields.
    long hits = 0;

    // The handlers hold this node's address, so a node must stay where it is once this has run.
    void Constructor() override {
        In.Handler = {this, &Node::OnIn};
        Value.Handler = {this, &Node::OnValue};
    }
    void OnIn() { ++hits; }
    void OnValue(int value) { hits += value; }
    void Tick() { ++hits; }

    // The strings are the contract with `MakeGraph`: its links name "Out", "In", "Number" and
    // "Value", and its JSON keys are "Count", "Speed" and "Label". Rename one here and the graph
    // text has to follow.
    static void Describe(Engine::TypeBuilder<Node>& t) {
        t.Base<Quelmar::LogicComponent>();
        t.Field("In", &Node::In);
        t.Field("Value", &Node::Value);
        t.Field("Out", &Node::Out);
        t.Field("Number", &Node::Number);
        t.Field("Count", &Node::Count);
        t.Field("Speed", &Node::Speed);
        t.Field("Label", &Node::Label);
        // The attribute marks the method as a frame hook; `FrameHooksReference` also looks it up
        // by this name.
        t.Method("Tick", &Node::Tick)
            .Attribute(Quelmar::HOOK_KIND_STR, Engine::Value::From(Quelmar::HookKind::FrameHook));
    }
};

// Must be alive before a graph is built. `Node` is registered before the registry is handed to
// `AssemblyHelper`.
struct Registry {
    Registry() {
        Engine::Debug::SetConsoleOutput(false);
        Quelmar::RegisterRuntimeTypes(registry);
        registry.Register<Node>("Bench", "Bench.Node");
        Quelmar::AssemblyHelper::Reset(registry);
    }
    // The destructor body runs before members are destroyed, so the helper is switched to the
    // global registry while this one still exists.
    ~Registry() { Quelmar::AssemblyHelper::Reset(Engine::TypeRegistry::Global()); }
    Engine::TypeRegistry registry;
};

// 10,000 nodes with JSON parameters, each linked to two others: 20,000 links.
Quelmar::Core::LogicStorage MakeGraph() {
    Quelmar::Core::LogicStorage graph;
    std::vector<std::string> ids;
    for (int i = 0; i < kComponents; ++i) {
        // Node 9, for example, gets Count 9, Speed 2.500000 (0.5 + 9 % 7) and Label "node 9".
        std::string json = "{\"Count\":" + std::to_string(i) +
                           ",\"Speed\":" + std::to_string(0.5 + i % 7) + ",\"Label\":\"node " +
                           std::to_string(i) + "\"}";
        auto& data = graph.Components.AddComponent("Bench", "Bench.Node", {}, std::move(json));
        data.InstanceName = "node " + std::to_string(i);
        ids.push_back(data.Id());
    }
    // Links are added in a second pass because they point forward to components whose ids must
    // already be known. The modulo closes the ring: node 9999 links "Out" to node 0 and "Number"
    // to node 6. Every node thus receives one link on "In" and one on "Value". Call orders run
    // from 0 to 12 for the first kind and from -1 to 3 for the second.
    for (int i = 0; i < kComponents; ++i) {
        graph.Links.AddLink(ids[i], ids[(i + 1) % kComponents], "Out", "In").CallOrder = i % 13;
        graph.Links.AddLink(ids[i], ids[(i + 7) % kComponents], "Number", "Value").CallOrder =
            (i % 5) - 1;
    }
    return graph;
}

void GraphBuildOurs(benchmark::State& state) {
    Registry registry;
    Quelmar::Core::LogicStorage graph = MakeGraph();
    for (auto _ : state) {
        // Fresh containers each round, so the time includes destroying the built components as
        // well as building them.
        std::vector<std::unique_ptr<Quelmar::LogicComponent>> components;
        std::vector<Quelmar::IDisposable*> disposables;
        Quelmar::HookMethodMap hooks;
        hooks.AddEmptyLists();
        Quelmar::LogicBuilder::Build(
            graph, Quelmar::LogicBuildTarget{nullptr, &components, &disposables, &hooks});
        benchmark::DoNotOptimize(components.data());
    }
}

// Needs no `Registry`, since parsing the parameter text looks up no types.
void GraphBuildReference(benchmark::State& state) {
    Quelmar::Core::LogicStorage graph = MakeGraph();
    for (auto _ : state) {
        for (const auto& component : graph.Components.Items) {
            auto json = nlohmann::ordered_json::parse(component.JsonData);
            benchmark::DoNotOptimize(json);
        }
    }
}

// One output point linked to 1,000 inputs of separate components.
struct PointScene {
    PointScene() {
        for (int i = 0; i < kInputs; ++i) {
            // Held by pointer so that growing the vector never moves a node whose address its
            // handlers already hold.
            nodes.push_back(std::make_unique<Node>());
            // Called by hand because these nodes do not come from `LogicBuilder`; without it `In`
            // would have no handler from `Node`.
            nodes.back()->Constructor();
            Quelmar::OutputPointHandle(output).Link(Quelmar::InputPointHandle(nodes.back()->In),
                                                    nullptr);
        }
    }
    std::vector<std::unique_ptr<Node>> nodes;
    Quelmar::OUTPUT_POINT<> output;
};

void PointExecuteOurs(benchmark::State& state) {
    PointScene scene;
    for (auto _ : state) {
        scene.output.Execute();
        // Makes the compiler treat memory as read and written here, so the counter updates cannot
        // be merged across iterations.
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(scene.nodes.front()->hits);
}

// The inputs' own handlers (the delegates the point holds) in a plain loop.
void PointExecuteReference(benchmark::State& state) {
    PointScene scene;
    std::vector<Engine::Delegate<void()>> callbacks;
    for (const auto& node : scene.nodes) {
        callbacks.push_back(node->In.Handler);
    }
    for (auto _ : state) {
        for (const auto& callback : callbacks) {
            callback();
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(scene.nodes.front()->hits);
}

// The same calls as std::function: what the delegates' identity and liveness checks cost.
void PointExecuteFunctionReference(benchmark::State& state) {
    PointScene scene;
    std::vector<std::function<void()>> callbacks;
    for (const auto& node : scene.nodes) {
        // Calls `OnIn` directly through a raw pointer, bypassing the delegate; `scene` is declared
        // first and therefore outlives the callbacks.
        callbacks.emplace_back([node = node.get()] { node->OnIn(); });
    }
    for (auto _ : state) {
        for (const auto& callback : callbacks) {
            callback();
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(scene.nodes.front()->hits);
}

// A controller with 10,000 components that each have a frame hook.
struct HookScene {
    // Members are initialized before this body runs, so the types are registered and the player
    // exists when the object is created. Destruction goes in reverse, the player before the
    // registry.
    HookScene() {
        Engine::SceneObject& object = Engine::SceneObject::Create("Logic");
        controller = &object.AddComponent<Quelmar::LogicController>();
        Quelmar::Core::LogicStorage graph = MakeGraph();
        // The graph is a local, so this pointer is valid only until the constructor returns.
        controller->RunLogicExternal(&graph);
    }
    Registry registry;
    Engine::Player player;
    Quelmar::LogicController* controller = nullptr;
};

void FrameHooksOurs(benchmark::State& state) {
    HookScene scene;
    for (auto _ : state) {
        // Called directly instead of stepping the player, which keeps the rest of a frame out of
        // the measurement.
        scene.controller->Update();
        benchmark::ClobberMemory();
    }
}

void FrameHooksReference(benchmark::State& state) {
    Registry registry;
    // The same graph built the same way; its bound frame hooks called in a plain loop.
    Quelmar::Core::LogicStorage graph = MakeGraph();
    std::vector<std::unique_ptr<Quelmar::LogicComponent>> components;
    std::vector<Quelmar::IDisposable*> disposables;
    Quelmar::HookMethodMap hooks;
    hooks.AddEmptyLists();
    Quelmar::LogicBuilder::Build(
        graph, Quelmar::LogicBuildTarget{nullptr, &components, &disposables, &hooks});
    // One type and one method serve the whole loop below because `MakeGraph` puts only
    // "Bench.Node" components in the graph. Another component type there would need its own
    // lookup.
    const Engine::TypeInfo& type = *registry.registry.Find<Node>();
    const Engine::MethodInfo& tick = *type.FindMethod("Tick");
    std::vector<Engine::Delegate<void()>> callbacks;
    for (const auto& component : components) {
        // Binding happens once, ahead of the timed loop, leaving only the calls to be measured.
        callbacks.push_back(tick.Bind<void()>(type.FromObject(component.get())));
    }
    for (auto _ : state) {
        for (const auto& callback : callbacks) {
            callback();
        }
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(GraphBuildOurs)->Name("graph_build/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(GraphBuildReference)->Name("graph_build/reference")->Unit(benchmark::kMillisecond);
BENCHMARK(PointExecuteOurs)->Name("point_execute/ours");
BENCHMARK(PointExecuteReference)->Name("point_execute/reference");
// The same function is registered again under a second name so that the `std::function` reference
// has an "ours" partner too.
BENCHMARK(PointExecuteOurs)->Name("point_execute_vs_function/ours");
BENCHMARK(PointExecuteFunctionReference)->Name("point_execute_vs_function/reference");
BENCHMARK(FrameHooksOurs)->Name("frame_hooks/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameHooksReference)->Name("frame_hooks/reference")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
