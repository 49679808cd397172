/*
 * Checks timer components by their observable output: a pulse starts the timer inside a small
 * graph, the player advances in frames of 0.25 seconds, and probes write lines such as "@0.5
 * value.Float 5" into the trace. The tests build the graph first, then join it to the player, then
 * fire pulses and run frames. Expected lists are exact and ordered, so an extra, missing or late
 * output fails. Most of the arithmetic rests on the quarter-second frame.
 */
#include "engine/time/Clock.h"
#include "tests/components/ComponentFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Quelmar::Components::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TimersTest : public ComponentTest {
protected:
    // A pulse "go" into the timer's Start, and its outputs into stamped probes: "value" (Value),
    // "step" (Step, Tick) and "done" (Complete).
    std::string Timer(const std::string& type, const std::string& json) {
        // The order of adding matters: the items are then go, timer, value, step and done at
        // indices 0 to 4, and the tests fetch the pulse, the timer and the done probe by index.
        graph.Pulse("go");
        std::string timer = graph.Component(type, "timer", json);
        graph.Link(graph.Storage.Components.Items[0].Id(), "Out", timer, "Start");
        std::string value = graph.Probe("value", true);
        std::string step = graph.Probe("step", true);
        std::string done = graph.Probe("done", true);
        // A DelayComponent matches no branch, as Complete is the one output of it that is
        // observed.
        if (type == "ChangeValueTimer") {
            graph.Link(timer, "Value", value, "Float");
        } else if (type == "LinearTimerComponent") {
            graph.Link(timer, "Step", step, "In");
        } else if (type == "TickTimerComponent") {
            graph.Link(timer, "Tick", step, "In");
        }
        graph.Link(timer, "Complete", done, "In");
        return timer;
    }
    // Joins the graph, runs one frame, then starts the timer and runs `frames` more frames.
    std::vector<std::string> StartAndRun(int frames) {
        Join(graph);
        player.Step();
        // Stamps count from the frame before the start, so the start reads 0.25 in every case.
        Probe::Origin = player.GetClock().RealtimeSinceStartup() - 0.25;
        // Drops whatever the settling frame traced, so the result begins with the start itself.
        Trace().clear();
        Pulse::Find("go").Out.Execute();
        // Output executed inside Start is taken before a frame runs; for timers that finish at
        // once this is the whole result.
        std::vector<std::string> seen = Trace();
        std::vector<std::string> later = Frames(frames);
        seen.insert(seen.end(), later.begin(), later.end());
        return seen;
    }

    Graph graph;
};

struct StepCase {
    const char* what;
    const char* type;
    const char* json;
    // Frames of 0.25 seconds run after the start, chosen to outlast the expected end: 8 frames are
    // two seconds for a one-second timer, so late extra output would show.
    int frames;
    std::vector<std::string> expected;
};

TEST_F(TimersTest, EachTimerRunsItsStepSequenceOnFixedFrames) {
    // The start is stamped 0.25, so a delay of 1 ends at 1.25. The value timer already takes a
    // step at the start: 10 × 0.25 / 1 = 2.5. With Time 4 and TimeStep 3 the first step comes at
    // 0.25 + 3; the second would fall at 6, past 4, so its slot at 6.25 carries Complete alone. A
    // tick count of zero yields no Complete either.
    const StepCase cases[] = {
        {"a value over one second, a step per frame from the start",
         "ChangeValueTimer",
         R"({"From": 0, "To": 10, "Time": 1})",
         8,
         {"@0.25 value.Float 2.5", "@0.5 value.Float 5", "@0.75 value.Float 7.5",
          "@1 value.Float 10", "@1 done.In"}},
        {"a value over a negative time ends inside Start",
         "ChangeValueTimer",
         R"({"From": 0, "To": 10, "Time": -1})",
         4,
         {"@0.25 value.Float 10", "@0.25 done.In"}},
        {"a value over no time ends inside Start without dividing by zero",
         "ChangeValueTimer",
         R"({"From": 2, "To": 4, "Time": 0})",
         4,
         {"@0.25 value.Float 4", "@0.25 done.In"}},
        {"a delay waits its seconds of real time",
         "DelayComponent",
         R"({"Delay": 1})",
         8,
         {"@1.25 done.In"}},
        {"a delay of zero completes inside Start",
         "DelayComponent",
         R"({"Delay": 0})",
         4,
         {"@0.25 done.In"}},
        {"a negative delay completes inside Start",
         "DelayComponent",
         R"({"Delay": -2})",
         4,
         {"@0.25 done.In"}},
        {"linear steps that land on the time complete with the last step",
         "LinearTimerComponent",
         R"({"Time": 4, "TimeStep": 2})",
         24,
         {"@2.25 step.In", "@4.25 step.In", "@4.25 done.In"}},
        {"a step past the time is not executed, Complete comes at its time",
         "LinearTimerComponent",
         R"({"Time": 4, "TimeStep": 3})",
         30,
         {"@3.25 step.In", "@6.25 done.In"}},
        {"a linear timer of no time completes inside Start",
         "LinearTimerComponent",
         R"({"Time": 0, "TimeStep": 2})",
         4,
         {"@0.25 done.In"}},
        {"a negative linear time completes inside Start",
         "LinearTimerComponent",
         R"({"Time": -3, "TimeStep": 1})",
         4,
         {"@0.25 done.In"}},
        {"a step of zero would never end: it completes inside Start",
         "LinearTimerComponent",
         R"({"Time": 5, "TimeStep": 0})",
         4,
         {"@0.25 done.In"}},
        {"ticks a tick time apart, Complete right after the last",
         "TickTimerComponent",
         R"({"TickTime": 1, "TickCount": 3})",
         20,
         {"@1.25 step.In", "@2.25 step.In", "@3.25 step.In", "@3.25 done.In"}},
        {"no ticks to count executes nothing",
         "TickTimerComponent",
         R"({"TickTime": 1, "TickCount": 0})",
         12,
         {}},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new graph per case makes index 0 this case's pulse again, which Timer relies on when
        // linking.
        graph = Graph();
        Timer(c.type, c.json);
        EXPECT_EQ(StartAndRun(c.frames), c.expected);
    }
}

TEST_F(TimersTest, AStartWhileRunningIsIgnoredAndBreakThenStartBeginsAfresh) {
    Timer("ChangeValueTimer", R"({"From": 0, "To": 1, "Time": 1})");
    std::string timer = graph.Storage.Components.Items[1].Id();
    graph.Pulse("stop");
    // back() is the "stop" pulse just added; adding another component before this line would link
    // the wrong one.
    graph.Link(graph.Storage.Components.Items.back().Id(), "Out", timer, "Break");
    Join(graph);
    player.Step();
    EXPECT_THAT(Fire("go"), ElementsAre("@0.25 value.Float 0.25"));
    EXPECT_THAT(Fire("go"), IsEmpty());
    // The value goes on to 0.5. Had the second start been accepted, it would have begun again at
    // 0.25.
    EXPECT_THAT(Frames(1), ElementsAre("@0.5 value.Float 0.5"));
    EXPECT_THAT(Fire("stop"), IsEmpty());
    EXPECT_THAT(Frames(2), IsEmpty()); // neither a further value nor Complete
    // Three frames after the first start the stamp is 1, and the value is back at its first step,
    // with nothing carried over from the broken run.
    EXPECT_THAT(Fire("go"), ElementsAre("@1 value.Float 0.25"));
    EXPECT_THAT(Frames(4), ElementsAre("@1.25 value.Float 0.5", "@1.5 value.Float 0.75",
                                       "@1.75 value.Float 1", "@1.75 done.In"));
}

TEST_F(TimersTest, ABreakOnATimerThatNeverStartedExecutesNothing) {
    Timer("TickTimerComponent", R"({"TickTime": 1, "TickCount": 2})");
    std::string timer = graph.Storage.Components.Items[1].Id();
    graph.Pulse("stop");
    graph.Link(graph.Storage.Components.Items.back().Id(), "Out", timer, "Break");
    Join(graph);
    EXPECT_THAT(Fire("stop"), IsEmpty());
    // These 12 frames bring the clock to 3 seconds, so the start below gives ticks at 4 and 5.
    EXPECT_THAT(Frames(12), IsEmpty());
    Fire("go"); // still startable
    EXPECT_THAT(Frames(12), ElementsAre("@4 step.In", "@5 step.In", "@5 done.In"));
}

TEST_F(TimersTest, ATickHandlerThatBreaksTheTimerEndsItWithoutComplete) {
    std::string timer = Timer("TickTimerComponent", R"({"TickTime": 1, "TickCount": 3})");
    // Tick feeds the timer's own Break, so the break arrives while the timer is still executing
    // its output.
    graph.Link(timer, "Tick", timer, "Break");
    // Twenty frames cover five seconds, long enough for the ticks at 2.25 and 3.25 to appear if
    // the break had failed.
    EXPECT_THAT(StartAndRun(20), ElementsAre("@1.25 step.In"));
}

TEST_F(TimersTest, ABreakOnTheLastTickAlsoEndsWithoutComplete) {
    std::string timer = Timer("TickTimerComponent", R"({"TickTime": 1, "TickCount": 1})");
    // The break lands between the final tick and Complete, and must still suppress Complete
    // although no ticks remain.
    graph.Link(timer, "Tick", timer, "Break");
    EXPECT_THAT(StartAndRun(12), ElementsAre("@1.25 step.In"));
}

TEST_F(TimersTest, ATimerThatEndsWithinItsFirstStepCanStartAgain) {
    Timer("ChangeValueTimer", R"({"From": 0, "To": 3, "Time": 0})");
    Join(graph);
    player.Step();
    EXPECT_THAT(Fire("go"), ElementsAre("@0.25 value.Float 3", "@0.25 done.In"));
    // Both starts carry the same stamp: the running state has to be cleared within Start, not on a
    // later frame.
    EXPECT_THAT(Fire("go"), ElementsAre("@0.25 value.Float 3", "@0.25 done.In"));
}

TEST_F(TimersTest, ADelayIgnoresAStartWhileWaitingAndWaitsAfreshAfterABreak) {
    std::string delay = Timer("DelayComponent", R"({"Delay": 1})");
    graph.Pulse("stop");
    graph.Link(graph.Storage.Components.Items.back().Id(), "Out", delay, "Break");
    Join(graph);
    player.Step();
    Fire("go");
    Frames(2);
    EXPECT_THAT(Fire("go"), IsEmpty());
    // Completion keeps to the first start, 0.25 + 1; a restart by the ignored pulse at 0.75 would
    // have moved it to 1.75.
    EXPECT_THAT(Frames(2), ElementsAre("@1.25 done.In"));
    Fire("go");
    Frames(2);
    Fire("stop");
    EXPECT_THAT(Frames(8), IsEmpty());
    Fire("go");
    // The last start happens at 3.75, after 2 + 2 + 2 + 8 frames from 0.25, so a full second ends
    // at 4.75.
    EXPECT_THAT(Frames(8), ElementsAre("@4.75 done.In"));
}

TEST_F(TimersTest, RealTimeTimersIgnoreTheTimeScaleWhileTheValueTimerHolds) {
    Timer("ChangeValueTimer", R"({"From": 1, "To": 2, "Time": 1})");
    graph.Component("DelayComponent", "delay", R"({"Delay": 1})");
    std::string delay = graph.Storage.Components.Items.back().Id();
    graph.Link(graph.Storage.Components.Items[0].Id(), "Out", delay, "Start");
    // Both timers report to the same done probe (index 4), so the stamp tells which one finished.
    graph.Link(delay, "Complete", graph.Storage.Components.Items[4].Id(), "In");
    Join(graph);
    player.GetClock().SetTimeScale(0.0f);
    player.Step();
    EXPECT_THAT(Fire("go"), ElementsAre("@0.25 value.Float 1"));
    // With a time scale of 0 the value stays at From while real time passes; the "done" at 1.25
    // belongs to the delay.
    EXPECT_THAT(Frames(4), ElementsAre("@0.5 value.Float 1", "@0.75 value.Float 1",
                                       "@1 value.Float 1", "@1.25 value.Float 1", "@1.25 done.In"));
    player.GetClock().SetTimeScale(1.0f);
    // The value timer resumes from where it stood and needs four steps of 0.25, ending at 2.25
    // with its own Complete.
    EXPECT_THAT(Frames(5),
                ElementsAre("@1.5 value.Float 1.25", "@1.75 value.Float 1.5", "@2 value.Float 1.75",
                            "@2.25 value.Float 2", "@2.25 done.In"));
}

TEST_F(TimersTest, TheTimeComponentReportsTheClocksAndSetsTheTimeScale) {
    graph.Pulse("ask");
    std::string ask = graph.Storage.Components.Items[0].Id();
    std::string time = graph.Component("TimeComponent", "time");
    std::string probe = graph.Probe("clock");
    // The getters are linked in the order in which the expected readings are listed.
    for (const char* pin : {"GetTime", "GetRealTime", "GetDeltaTime", "GetFixedDeltaTime"}) {
        graph.Link(ask, "Out", time, pin);
    }
    // The scale hangs on the pulse's Float output, so setting it does not also request readings.
    graph.Link(ask, "Float", time, "SetTimeScale");
    for (const char* pin : {"Time", "RealTime", "DeltaTime", "FixedDeltaTime"}) {
        graph.Link(time, pin, probe, "Float");
    }
    Join(graph);
    player.Step();
    Pulse::Find("ask").Float.Execute(0.5f);
    player.Step();
    // The first frame adds 0.25 at scale 1 and the second 0.125 at scale 0.5, giving 0.375 of
    // scaled time against 0.5 real. The fixed step is unaffected by the scale.
    EXPECT_THAT(Fire("ask"), ElementsAre("clock.Float 0.375", "clock.Float 0.5",
                                         "clock.Float 0.125", "clock.Float 0.25"));
    EXPECT_FLOAT_EQ(player.GetClock().TimeScale(), 0.5f);
}

} // namespace
} // namespace Quelmar::Components::Testing
