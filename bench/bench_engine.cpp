// Engine frame dispatch against the plain loops it stands in for.
#include "engine/core/SceneObject.h"
#include "engine/player/Player.h"

#include <vector>

#include <benchmark/benchmark.h>

namespace {

constexpr int kBehaviours = 10000;

class Counter : public Engine::Behaviour {
public:
    void Update() override { ++count; }
    long count = 0;
};

struct Fixture {
    Fixture() {
        for (int i = 0; i < kBehaviours; ++i) {
            Engine::SceneObject& object = Engine::SceneObject::Create("counter");
            behaviours.push_back(&object.AddComponent<Counter>());
        }
        player.GetWorld().RunStarts();
    }
    Engine::Player player;
    std::vector<Engine::Behaviour*> behaviours;
};

// One set of behaviours for both sides, so both walk the same objects in the same memory.
Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void BehaviourUpdateOurs(benchmark::State& state) {
    Fixture& fixture = Shared();
    for (auto _ : state) {
        fixture.player.GetWorld().RunUpdate();
    }
    benchmark::DoNotOptimize(static_cast<Counter*>(fixture.behaviours.front())->count);
}

void BehaviourUpdateReference(benchmark::State& state) {
    Fixture& fixture = Shared();
    for (auto _ : state) {
        for (Engine::Behaviour* b : fixture.behaviours) {
            b->Update();
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(static_cast<Counter*>(fixture.behaviours.front())->count);
}

} // namespace

BENCHMARK(BehaviourUpdateOurs)->Name("behaviour_update/ours");
BENCHMARK(BehaviourUpdateReference)->Name("behaviour_update/reference");

BENCHMARK_MAIN();
