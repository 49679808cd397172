// The tweens against the plain work they stand in for: one frame of 10,000 running vector tweens
// (each advances its time, interpolates and executes its Value point, linked to an input)
// against a plain loop over 10,000 records doing the same advance and interpolation and handing
// each value to the same input handler. `tween_vectors_unlinked` (reported only) has Value points
// linked to nothing, as in the tweens used for their timing alone, against the plain loop keeping
// its values.
#include "components/CommonPack/Tweens/TweenVector.h"
#include "components/ComponentsTypes.h"
#include "engine/EngineTypes.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/core/SceneObject.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/log/Debug.h"
#include "engine/player/Player.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Clock.h"
#include "runtime/Logic/Controller/HookMethodMap.h"
#include "runtime/Logic/Controller/LogicBuilder.h"
#include "runtime/Logic/Controller/LogicController.h"
#include "runtime/Logic/Storage/LogicStorage.h"
#include "runtime/LogicComponent/InputPoint.h"
#include "runtime/LogicComponent/LogicComponent.h"
#include "runtime/RuntimeTypes.h"
#include "runtime/Utility/AssemblyHelper.h"
#include "runtime/Utility/IDisposable.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

constexpr int kTweens = 10000;

// Long looping passes: the tweens never end while measured.
constexpr const char* TWEEN_JSON_STR =
    R"({"Time": 100000, "LoopType": 1, "DefaultFromValue": {"x": 1, "y": 2, "z": 3},
        "DefaultToValue": {"x": 4, "y": 5, "z": 6}})";

// Receives the values of every tween.
class Sink : public Quelmar::LogicComponent {
public:
    Quelmar::INPUT_POINT<Engine::Vector3> In;
    Engine::Vector3 last;

    void Constructor() override { In.Handler = {this, &Sink::Receive}; }
    void Receive(Engine::Vector3 value) { last = value; }

    static void Describe(Engine::TypeBuilder<Sink>& t) {
        t.Base<Quelmar::LogicComponent>();
        t.Field("In", &Sink::In);
    }
};

struct TweenScene {
    explicit TweenScene(bool linked = false) {
        Engine::Debug::SetConsoleOutput(false);
        Engine::TypeRegistry& global = Engine::TypeRegistry::Global();
        global.Clear();
        Engine::RegisterEngineTypes(global);
        Quelmar::RegisterRuntimeTypes(global);
        Quelmar::RegisterComponentsTypes(global);
        global.Register<Sink>("Bench", "Bench.Sink");
        Quelmar::AssemblyHelper::Reset(global);
        controller = &Engine::SceneObject::Create("Logic").AddComponent<Quelmar::LogicController>();
        Quelmar::Core::LogicStorage graph;
        const std::string sink =
            graph.Components.AddComponent("Bench", "Bench.Sink", {}, "{}").Id();
        for (int i = 0; i < kTweens; ++i) {
            const std::string tween =
                graph.Components
                    .AddComponent("Quelmar", "Quelmar.Components.TweenVector3FromTo", {},
                                  TWEEN_JSON_STR)
                    .Id();
            if (linked) {
                graph.Links.AddLink(tween, sink, "Value", "In");
            }
        }
        hooks.AddEmptyLists();
        Quelmar::LogicBuilder::Build(
            graph, Quelmar::LogicBuildTarget{controller, &components, &disposables, &hooks});
        player.Step(); // a frame step from now on
        for (const auto& component : components) {
            if (auto* tween =
                    dynamic_cast<Quelmar::Components::TweenVector3FromTo*>(component.get())) {
                tween->Start.Handler();
            }
        }
    }
    ~TweenScene() {
        Engine::TypeRegistry::Global().Clear();
        Quelmar::AssemblyHelper::Reset(Engine::TypeRegistry::Global());
    }

    Engine::Player player;
    Quelmar::LogicController* controller = nullptr;
    std::vector<std::unique_ptr<Quelmar::LogicComponent>> components;
    std::vector<Quelmar::IDisposable*> disposables;
    Quelmar::HookMethodMap hooks;
};

// Begins the next frame with the same step: a routine that waits for the next frame is due in
// the frame pass only once the frame count has moved on.
void BeginNextFrame(Engine::Clock& clock) {
    const float step = clock.UnscaledDeltaTime();
    clock.BeginFrame(step, clock.RealtimeSinceStartup() + step);
}

void RunFrames(benchmark::State& state, bool linked) {
    TweenScene scene(linked);
    for (auto _ : state) {
        BeginNextFrame(scene.player.GetClock());
        Engine::RoutineScheduler::Current().ResumeFrame();
        benchmark::ClobberMemory();
    }
}

void TweenVectorsOurs(benchmark::State& state) {
    RunFrames(state, true);
}

void TweenVectorsUnlinkedOurs(benchmark::State& state) {
    RunFrames(state, false);
}

// What one tween does per frame, written out: advance, clamp, normalise, interpolate.
struct PlainTween {
    Engine::Vector3 from{1, 2, 3};
    Engine::Vector3 to{4, 5, 6};
    float time = 100000.0f;
    float elapsed = 0.0f;
    Engine::Vector3 value;
};

Engine::Vector3 Advance(PlainTween& tween, float delta) {
    tween.elapsed = std::clamp(tween.elapsed + delta, 0.0f, tween.time);
    if (tween.elapsed >= tween.time) {
        tween.elapsed = 0.0f;
    }
    return Engine::Vector3::Lerp(tween.from, tween.to, tween.elapsed / tween.time);
}

// The plain loop, each value handed to the same input handler as the tweens' links call.
void TweenVectorsReference(benchmark::State& state) {
    TweenScene scene(true); // the same clock, frame step and receiver
    const Sink* sink = nullptr;
    for (const auto& component : scene.components) {
        if (auto* found = dynamic_cast<const Sink*>(component.get())) {
            sink = found;
        }
    }
    const Engine::Delegate<void(Engine::Vector3)> receive = sink->In.Handler;
    std::vector<PlainTween> tweens(kTweens);
    for (auto _ : state) {
        BeginNextFrame(scene.player.GetClock());
        const float delta = Engine::Clock::Current().DeltaTime();
        for (PlainTween& tween : tweens) {
            receive(Advance(tween, delta));
        }
        benchmark::ClobberMemory();
    }
}

// The plain loop keeping each value, for the tweens whose values nobody receives.
void TweenVectorsUnlinkedReference(benchmark::State& state) {
    TweenScene scene;
    std::vector<PlainTween> tweens(kTweens);
    for (auto _ : state) {
        BeginNextFrame(scene.player.GetClock());
        const float delta = Engine::Clock::Current().DeltaTime();
        for (PlainTween& tween : tweens) {
            tween.value = Advance(tween, delta);
        }
        benchmark::DoNotOptimize(tweens.data());
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(TweenVectorsOurs)->Name("tween_vectors/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(TweenVectorsReference)->Name("tween_vectors/reference")->Unit(benchmark::kMicrosecond);
BENCHMARK(TweenVectorsUnlinkedOurs)
    ->Name("tween_vectors_unlinked/ours")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(TweenVectorsUnlinkedReference)
    ->Name("tween_vectors_unlinked/reference")
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
