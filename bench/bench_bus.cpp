// The message bus against the plain calls it stands for.
#include "engine/core/SceneObject.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/player/Player.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/Events/BaseEvent.h"
#include "runtime/Events/EventsTypes.h"
#include "runtime/Events/GlobalEvent.h"

#include <functional>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

using Quelmar::GlobalEvent;

// One raise reaches this many subscribers, so a reported time divided by 1000 gives the cost per
// handler.
constexpr int kHandlers = 1000;

// The described int constructor is what lets the array form of Call build a Score from a single
// value.
class Score : public GlobalEvent::BaseEvent<Score> {
public:
    explicit Score(int points)
        : Points(points) {}
    int Points;
    static void Describe(Engine::TypeBuilder<Score>& t) {
        t.Base<GlobalEvent::BaseEvent<Score>>();
        t.Constructor<int>();
    }
};

struct Tally {
    long total = 0;
    void Add(const Score& score) { total += score.Points; }
};

// The player is declared first, so it exists before the constructor body creates the scene object
// that holds the bus.
struct Fixture {
    Fixture() {
        Engine::TypeRegistry& registry = Engine::TypeRegistry::Global();
        Quelmar::RegisterEventsTypes(registry);
        Quelmar::RegisterMessage<Score>(registry, "Game", "Game.Bench.Score");
        bus = &Engine::SceneObject::Create("bus").AddComponent<GlobalEvent>();
        // The vector gets its full size before addresses are taken. The delegates and lambdas
        // below keep pointers to its elements, so growing it later would leave them dangling.
        tallies.resize(kHandlers);
        for (Tally& tally : tallies) {
            bus->Subscribe<Score>(Engine::Delegate<void(const Score&)>(&tally, &Tally::Add));
            plain.emplace_back([&tally](const Score& score) { tally.Add(score); });
        }
    }
    Engine::Player player;
    GlobalEvent* bus = nullptr;
    std::vector<Tally> tallies;
    std::vector<std::function<void(const Score&)>> plain;
};

// Built on first use, ahead of the timed loop. The benchmarks share the tallies, so totals carry
// over from one to the next.
Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void TypedRaiseOurs(benchmark::State& state) {
    Fixture& f = Shared();
    // Allocated once outside the loop, so the timing covers delivery and not construction.
    auto message = std::make_shared<Score>(1);
    for (auto _ : state) {
        Score::Call(message);
    }
    benchmark::DoNotOptimize(f.tallies.front().total);
}

void TypedRaiseReference(benchmark::State& state) {
    Fixture& f = Shared();
    Score message(1);
    for (auto _ : state) {
        for (const auto& callback : f.plain) {
            callback(message);
        }
        // Makes the compiler treat the totals as observed after each round, so it cannot merge or
        // drop the additions.
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(f.tallies.front().total);
}

void ArrayRaiseOurs(benchmark::State& state) {
    Fixture& f = Shared();
    // Only the argument array is prepared ahead; turning it into a message is part of the timed
    // call.
    const Engine::Value arguments[] = {Engine::Value(1)};
    for (auto _ : state) {
        Score::Call(std::span<const Engine::Value>(arguments));
    }
    benchmark::DoNotOptimize(f.tallies.front().total);
}

// This reference also goes through the bus with a new message per raise, so the difference from
// the array form is the cost of building from values.
void ArrayRaiseReference(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) {
        Score::Call(std::make_shared<Score>(1)); // the same message, built by the sender
    }
    benchmark::DoNotOptimize(f.tallies.front().total);
}

} // namespace

BENCHMARK(TypedRaiseOurs)->Name("bus_typed_raise/ours");
BENCHMARK(TypedRaiseReference)->Name("bus_typed_raise/reference");
BENCHMARK(ArrayRaiseOurs)->Name("bus_array_raise/ours");
BENCHMARK(ArrayRaiseReference)->Name("bus_array_raise/reference");

BENCHMARK_MAIN();
