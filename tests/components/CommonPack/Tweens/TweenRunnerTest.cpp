#include "engine/describe/TypeBuilder.h"
#include "tests/components/CommonPack/Tweens/TweenFixture.h"

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

// The from-to tweens step together in their scheduler's runner: these are the cases where that
// differs from one routine per tween.
namespace Quelmar::Components::Testing {
namespace {

Sample X(int frame, float x) {
    return {frame, {x, 0.0f, 0.0f, 0.0f}};
}

// Throws on the value it is told to, after noting the ones before.
struct ThrowingProbe : LogicComponent {
    INPUT_POINT<Engine::Vector3> V3;
    float throwAt = 0.0f;

    void Constructor() override {
        V3.Handler = [this](Engine::Vector3 v) {
            if (v.x == throwAt) {
                throw std::runtime_error("probe refused the value");
            }
            ValueProbe::Note({v.x, v.y, v.z, 0.0f});
        };
    }
    static void Describe(Engine::TypeBuilder<ThrowingProbe>& t) {
        t.Base<LogicComponent>();
        t.Field("V3", &ThrowingProbe::V3);
        t.Field("throwAt", &ThrowingProbe::throwAt);
    }
};

// Notes each value through a member handler and fires `Out` with it.
struct Relay : LogicComponent {
    INPUT_POINT<Engine::Vector3> In;
    OUTPUT_POINT<> Out;

    void Constructor() override { In.Handler = {this, &Relay::OnIn}; }
    void OnIn(Engine::Vector3 v) {
        ValueProbe::Note({v.x, v.y, v.z, 0.0f});
        Out.Execute();
    }
    static void Describe(Engine::TypeBuilder<Relay>& t) {
        t.Base<LogicComponent>();
        t.Field("In", &Relay::In);
        t.Field("Out", &Relay::Out);
    }
};

class TweenRunnerTest : public TweenTest {
protected:
    // Registers a component class of these tests.
    template <class C>
    static void RegisterTestClass(const std::string& name) {
        Engine::TypeRegistry::Global().Register<C>("Test", "Test." + name);
        AssemblyHelper::Reset(Engine::TypeRegistry::Global());
    }
    // A tween of one second from 0 to `x` along the x axis: 1, 2, 3, 4 for 4.
    std::string OneSecondTo(const std::string& name, int x) {
        return graph.Component("TweenVector3FromTo", name,
                               R"({"Time": 1, "DefaultToValue": {"x": )" + std::to_string(x) +
                                   R"(, "y": 0, "z": 0}})");
    }

    // Tween "a" (one second to 4) starts tween "b" (half a second to 8) with each value; both
    // report to one probe.
    void Chain() {
        std::string go = graph.Pulse("go");
        std::string a = OneSecondTo("a", 4);
        std::string b =
            graph.Component("TweenVector3FromTo", "b",
                            R"({"Time": 0.5, "DefaultToValue": {"x": 8, "y": 0, "z": 0}})");
        std::string probe = graph.Add("ValueProbe", "probe", "{}", "Test");
        graph.Link(go, "Out", a, "Start");
        graph.Link(a, "Value", probe, "V3");
        graph.Link(a, "Value", b, "Start");
        graph.Link(b, "Value", probe, "V3");
        JoinAndSettle();
    }
};

TEST_F(TweenRunnerTest, ATweenStartedByAnotherStepsAfterItFromTheNextFrame) {
    Chain();
    Pulse::Find("go").Out.Execute();
    Run(4);
    // "b" starts inside "a"'s steps (moving the runner's records), ends in frame 1 and is
    // started anew by "a"'s step of frame 2; each frame "a" steps first.
    ExpectSamples({X(0, 1), X(0, 4), X(1, 2), X(1, 8), X(2, 3), X(2, 4), X(3, 4), X(3, 8)},
                  "two tweens, one started from the other's values");
}

TEST_F(TweenRunnerTest, AHandlerThatStartsManyTweensDoesNotDisturbTheTweenItServes) {
    // "a"'s one link is called from the runner's record; its handler starts 64 tweens, which
    // moves the records while the call is under way.
    RegisterTestClass<Relay>("Relay");
    std::string go = graph.Pulse("go");
    std::string a = OneSecondTo("a", 4);
    std::string relay = graph.Add("Relay", "relay", "{}", "Test");
    graph.Link(go, "Out", a, "Start");
    graph.Link(a, "Value", relay, "In");
    for (int i = 0; i < 64; ++i) {
        std::string started = graph.Component("TweenVector3FromTo", "t" + std::to_string(i),
                                              R"({"Time": 10, "LoopType": 1})");
        graph.Link(relay, "Out", started, "Start");
    }
    JoinAndSettle();
    Pulse::Find("go").Out.Execute();
    Run(4);
    ExpectSamples({X(0, 1), X(1, 2), X(2, 3), X(3, 4)}, "\"a\" unchanged by the starts");
}

TEST_F(TweenRunnerTest, StoppingTheHostsRoutinesStopsItsTweens) {
    Chain();
    Pulse::Find("go").Out.Execute();
    Run(1);
    controller->StopAllRoutines();
    Run(3);
    ExpectSamples({X(0, 1), X(0, 4), X(1, 2), X(1, 8)}, "nothing after the stop");
}

TEST_F(TweenRunnerTest, AThrowingHandlerEndsItsOwnTweenOnly) {
    RegisterTestClass<ThrowingProbe>("ThrowingProbe");
    std::string go = graph.Pulse("go");
    // "a" runs from 0 to 4 (1, 2, 3, 4) into a probe that throws on 2; "b" from 0 to 40 into one
    // that never throws.
    std::string a = OneSecondTo("a", 4);
    std::string b = OneSecondTo("b", 40);
    std::string picky = graph.Add("ThrowingProbe", "picky", R"({"throwAt": 2})", "Test");
    std::string calm = graph.Add("ThrowingProbe", "calm", R"({"throwAt": -1})", "Test");
    graph.Link(go, "Out", a, "Start");
    graph.Link(go, "Out", b, "Start");
    graph.Link(a, "Value", picky, "V3");
    graph.Link(b, "Value", calm, "V3");
    JoinAndSettle();
    Pulse::Find("go").Out.Execute();
    Run(3);
    ExpectSamples({X(0, 1), X(0, 10), X(1, 20), X(2, 30), X(3, 40)},
                  "\"a\" ends at its throw, \"b\" goes on");
    EXPECT_TRUE(log.Contains("probe refused the value"));
}

} // namespace
} // namespace Quelmar::Components::Testing
