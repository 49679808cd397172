/*
 * Pins down the values that vector, colour and rotation tweens send, the frame they arrive in and
 * when Complete fires. Tests wire a tween to a probe through Tween, add further links if needed,
 * join the graph and then drive it with Go, Run and Stop. The probe writes to Samples and Trace,
 * which are static and shared, so tests that build several graphs rely on JoinAndSettle to clear
 * both and to set the frame counter to zero. Expected numbers follow from quarter-second steps,
 * the first of which is taken inside Start.
 */
#include "engine/math/Quaternion.h"
#include "tests/components/CommonPack/Tweens/TweenFixture.h"

#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Quelmar::Components::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ValueTweensTest : public TweenTest {
protected:
    // Pulses "go" (Start) and "stop" (Break) into the tween; its Value into the probe's `pin`,
    // its Complete into the probe's Done.
    std::string Tween(const std::string& type, const std::string& json,
                      const std::string& pin = "V3") {
        // The order of these additions matters: the swing pin test finds the tween as the third
        // component, Items[2]. Nothing is joined here, so a caller can still add links with the
        // returned id before JoinAndSettle.
        std::string go = graph.Pulse("go");
        std::string stop = graph.Pulse("stop");
        std::string tween = graph.Component(type, "tween", json);
        std::string probe = graph.Add("ValueProbe", "probe", "{}", "Test");
        graph.Link(go, "Out", tween, "Start");
        graph.Link(stop, "Out", tween, "Break");
        graph.Link(tween, "Value", probe, pin);
        graph.Link(tween, "Complete", probe, "Done");
        return tween;
    }
    void Go() { Pulse::Find("go").Out.Execute(); }
    void Stop() { Pulse::Find("stop").Out.Execute(); }
};

Sample X(int frame, float x) {
    return {frame, {x, 0.0f, 0.0f, 0.0f}};
}

struct LoopCase {
    const char* what;
    const char* type;
    const char* json;
    int frames;
    std::vector<Sample> expected;
    std::vector<std::string> done;
};

// Frames are a quarter second; frame 0 is the Start call itself.
TEST_F(ValueTweensTest, EachLoopTypeStepsFrameByFrame) {
    // For a from-to pass of one second to 4, progress is 0.25, 0.5, 0.75 and 1, giving 1, 2, 3 and
    // 4 in frames 0 to 3. A turn or restart takes a full step in the same frame, hence two values
    // there: ping-pong sends 4 and then 3 in frame 3. Up-down goes from 4 to 2 in 0.5 s, two steps
    // of 1. Its ping-pong returns from 2 to 4 at that same pace; the pace of UpTime would give 2.5
    // first.
    const LoopCase cases[] = {
        {"from-to once: one step from the start, the end exactly, then Complete",
         "TweenVector3FromTo",
         R"({"Time": 1, "LoopType": 0, "DefaultToValue": {"x": 4, "y": 0, "z": 0}})",
         6,
         {X(0, 1), X(1, 2), X(2, 3), X(3, 4)},
         {"done@3"}},
        {"from-to loop: restarts in the frame it ends, never completes",
         "TweenVector3FromTo",
         R"({"Time": 1, "LoopType": 1, "DefaultToValue": {"x": 4, "y": 0, "z": 0}})",
         5,
         {X(0, 1), X(1, 2), X(2, 3), X(3, 4), X(3, 1), X(4, 2), X(5, 3)},
         {}},
        {"from-to ping-pong: turns at each end in the same frame",
         "TweenVector3FromTo",
         R"({"Time": 1, "LoopType": 2, "DefaultToValue": {"x": 4, "y": 0, "z": 0}})",
         8,
         {X(0, 1), X(1, 2), X(2, 3), X(3, 4), X(3, 3), X(4, 2), X(5, 1), X(6, 0), X(6, 1), X(7, 2),
          X(8, 3)},
         {}},
        {"up-down once: the peak, then the first down value in the same frame",
         "TweenVector3UpDown",
         R"({"UpTime": 1, "DownTime": 0.5, "LoopType": 0,
             "DefaultUpValue": {"x": 4, "y": 0, "z": 0},
             "DefaultDownValue": {"x": 2, "y": 0, "z": 0}})",
         6,
         {X(0, 1), X(1, 2), X(2, 3), X(3, 4), X(3, 3), X(4, 2)},
         {"done@4"}},
        {"up-down loop: back to the up phase in the frame the down phase ends",
         "TweenVector3UpDown",
         R"({"UpTime": 1, "DownTime": 0.5, "LoopType": 1,
             "DefaultUpValue": {"x": 4, "y": 0, "z": 0},
             "DefaultDownValue": {"x": 2, "y": 0, "z": 0}})",
         5,
         {X(0, 1), X(1, 2), X(2, 3), X(3, 4), X(3, 3), X(4, 2), X(4, 1), X(5, 2)},
         {}},
        {"up-down ping-pong: swings between the peak and the end, never back to the start",
         "TweenVector3UpDown",
         R"({"UpTime": 1, "DownTime": 0.5, "LoopType": 2,
             "DefaultUpValue": {"x": 4, "y": 0, "z": 0},
             "DefaultDownValue": {"x": 2, "y": 0, "z": 0}})",
         7,
         {X(0, 1), X(1, 2), X(2, 3), X(3, 4), X(3, 3), X(4, 2), X(4, 3), X(5, 4), X(5, 3), X(6, 2),
          X(6, 3), X(7, 4), X(7, 3)},
         {}},
        {"a from-to time of zero sends the end and completes inside Start",
         "TweenVector3FromTo",
         R"({"Time": 0, "DefaultToValue": {"x": 4, "y": 0, "z": 0}})",
         3,
         {X(0, 4)},
         {"done@0"}},
        {"a negative time ends at once as well",
         "TweenVector3FromTo",
         R"({"Time": -2, "DefaultToValue": {"x": 4, "y": 0, "z": 0}})",
         3,
         {X(0, 4)},
         {"done@0"}},
        {"up-down phases of zero: peak, end and Complete inside Start",
         "TweenVector3UpDown",
         R"({"UpTime": 0, "DownTime": 0,
             "DefaultUpValue": {"x": 4, "y": 0, "z": 0},
             "DefaultDownValue": {"x": 2, "y": 0, "z": 0}})",
         3,
         {X(0, 4), X(0, 2)},
         {"done@0"}},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Tween appends to graph, so a fresh one keeps the components and links of the last case
        // out and lets the names be used again.
        graph = Graph{};
        Tween(c.type, c.json);
        JoinAndSettle();
        Go();
        Run(c.frames);
        ExpectSamples(c.expected, c.what);
        EXPECT_EQ(Trace(), c.done);
        // A looping tween is still running here and would go on noting values into the shared
        // Samples during the next case.
        Stop(); // the next case's graph joins the same scene
    }
}

struct MotionCase {
    const char* what;
    const char* type;
    const char* json;
    const char* pin;
    std::vector<Sample> expected;
};

TEST_F(ValueTweensTest, EachMotionTypeShapesThePath) {
    constexpr float s = 1.0f; // sin of a quarter swing
    // The swing adds amplitude times the sine or cosine of 2π times peaks times t to the straight
    // path. The 3D cosine with amplitude 2 gives 0, -2, 0 and 2 at t = 0.25, 0.5, 0.75 and 1, so
    // its last value lies 2 off the target. In 2D the path runs along x and the swing along y.
    // Phases of 0.25 s finish in a single step, so the colour up-down sends its peak and its end
    // inside Start.
    const MotionCase cases[] = {
        {"3D straight",
         "TweenVector3FromTo",
         R"({"Time": 1, "DefaultToValue": {"x": 4, "y": 0, "z": 0},
             "MotionParameter": {"Motion": 0, "Amplitude": 1, "Peaks": 1,
                                 "AxisFluctuation": {"x": 0, "y": 1, "z": 0}}})",
         "V3",
         {X(0, 1), X(1, 2), X(2, 3), X(3, 4)}},
        {"3D sine: raised by the amplitude along the axis at a quarter",
         "TweenVector3FromTo",
         R"({"Time": 1, "DefaultToValue": {"x": 4, "y": 0, "z": 0},
             "MotionParameter": {"Motion": 1, "Amplitude": 1, "Peaks": 1,
                                 "AxisFluctuation": {"x": 0, "y": 1, "z": 0}}})",
         "V3",
         {{0, {1, s, 0, 0}}, {1, {2, 0, 0, 0}}, {2, {3, -s, 0, 0}}, {3, {4, 0, 0, 0}}}},
        {"3D cosine: starts and ends displaced",
         "TweenVector3FromTo",
         R"({"Time": 1, "DefaultToValue": {"x": 4, "y": 0, "z": 0},
             "MotionParameter": {"Motion": 2, "Amplitude": 2, "Peaks": 1,
                                 "AxisFluctuation": {"x": 0, "y": 0, "z": 1}}})",
         "V3",
         {{0, {1, 0, 0, 0}}, {1, {2, 0, -2, 0}}, {2, {3, 0, 0, 0}}, {3, {4, 0, 2, 0}}}},
        {"2D sine swings across its direction, the axis has no effect",
         "TweenVector2FromTo",
         R"({"Time": 1, "DefaultToValue": {"x": 4, "y": 0},
             "MotionParameter": {"Motion": 1, "Amplitude": 1, "Peaks": 1,
                                 "AxisFluctuation": {"x": 0, "y": 0, "z": 5}}})",
         "V2",
         {{0, {1, s, 0, 0}}, {1, {2, 0, 0, 0}}, {2, {3, -s, 0, 0}}, {3, {4, 0, 0, 0}}}},
        {"2D cosine",
         "TweenVector2FromTo",
         R"({"Time": 1, "DefaultToValue": {"x": 4, "y": 0},
             "MotionParameter": {"Motion": 2, "Amplitude": 1, "Peaks": 1}})",
         "V2",
         {{0, {1, 0, 0, 0}}, {1, {2, -1, 0, 0}}, {2, {3, 0, 0, 0}}, {3, {4, 1, 0, 0}}}},
        {"an unknown motion gives the zero vector",
         "TweenVector3FromTo",
         R"({"Time": 0.5, "DefaultToValue": {"x": 4, "y": 0, "z": 0},
             "MotionParameter": {"Motion": 7}})",
         "V3",
         {X(0, 0), X(1, 0)}},
        {"colours blend each channel",
         "TweenColorFromTo",
         R"({"Time": 0.5, "DefaultFromValue": {"r": 1, "g": 0, "b": 0, "a": 0},
             "DefaultToValue": {"r": 0, "g": 1, "b": 0.5, "a": 1}})",
         "Col",
         {{0, {0.5f, 0.5f, 0.25f, 0.5f}}, {1, {0, 1, 0.5f, 1}}}},
        {"colour up-down",
         "TweenColorUpDown",
         R"({"UpTime": 0.25, "DownTime": 0.25, "DefaultUpValue": {"r": 1, "g": 1, "b": 1, "a": 1}})",
         "Col",
         {{0, {1, 1, 1, 1}}, {0, {0, 0, 0, 0}}}},
        {"2D up-down is straight",
         "TweenVector2UpDown",
         R"({"UpTime": 0.5, "DownTime": 0.25, "DefaultUpValue": {"x": 2, "y": -2}})",
         "V2",
         {{0, {1, -1, 0, 0}}, {1, {2, -2, 0, 0}}, {1, {0, 0, 0, 0}}}},
    };
    for (const MotionCase& c : cases) {
        SCOPED_TRACE(c.what);
        graph = Graph{};
        Tween(c.type, c.json, c.pin);
        JoinAndSettle();
        Go();
        // The longest pass here ends in frame 3, so the fourth frame would expose a value sent
        // after the end.
        Run(4);
        ExpectSamples(c.expected, c.what);
        Stop();
    }
}

// The first graph sets no MotionParameter and refuses the Amplitude link while its Value link
// keeps working; the second asks for a sine path and accepts both swing pins.
TEST_F(ValueTweensTest, SwingPinsAreOfferedOnlyForCurvedPathsAndChangeTheRunningPath) {
    // Straight: the link into "Amplitude" names no pin and is reported; the rest is wired.
    Tween("TweenVector3FromTo", R"({"Time": 1, "DefaultToValue": {"x": 4, "y": 0, "z": 0}})");
    std::string amp = graph.Pulse("amp");
    graph.Link(amp, "Float", graph.Storage.Components.Items[2].Id(), "Amplitude");
    JoinAndSettle();
    EXPECT_TRUE(log.Contains("[Quelmar]: error parsing input point [Amplitude]"))
        << "the refused link is reported";
    Go();
    ExpectSamples({X(0, 1)}, "the tween itself still runs");
    Stop();

    // Curved: the pins are there, and a new amplitude bends the path from the next step.
    graph = Graph{};
    Samples().clear();
    std::string tween = Tween("TweenVector3FromTo",
                              R"({"Time": 1, "DefaultToValue": {"x": 4, "y": 0, "z": 0},
                                  "MotionParameter": {"Motion": 1, "Amplitude": 1, "Peaks": 1,
                                  "AxisFluctuation": {"x": 0, "y": 1, "z": 0}}})");
    std::string amp2 = graph.Pulse("amp2");
    graph.Link(amp2, "Float", tween, "Amplitude");
    graph.Link(amp2, "Float", tween, "Peacks");
    // The refusal from the first graph is still in the log and would fail the two checks below.
    log.Clear();
    JoinAndSettle();
    EXPECT_FALSE(log.Contains("[Quelmar]: error parsing input point [Amplitude]"));
    EXPECT_FALSE(log.Contains("[Quelmar]: error parsing input point [Peacks]"));
    Go();
    // Both pins are linked to this one output, so a single call sets them both. It comes after the
    // step inside Start, whose value therefore still has the old amplitude of 1.
    Pulse::Find("amp2").Float.Execute(2.0f); // amplitude 2, two peaks
    Run(1);
    // t = 0.5 with two full swings: sin(2π) = 0, so y is back on the line; t = 0.25 had 1.
    ExpectSamples({{0, {1, 1, 0, 0}}, {1, {2, 0, 0, 0}}}, "amplitude and peaks changed");
}

// With LoopType 1 there is no Complete pin, so the link Tween makes from it is logged as an error.
// The two samples come from the step inside Start and from frame 1.
TEST_F(ValueTweensTest, CompleteIsNotOfferedByLoopingTweens) {
    Tween("TweenVector3UpDown", R"({"UpTime": 1, "DownTime": 1, "LoopType": 1})");
    JoinAndSettle();
    EXPECT_TRUE(log.Contains("[Quelmar]: error parsing output point [Complete]"))
        << "the link from Complete is reported and skipped";
    Go();
    Run(1);
    EXPECT_EQ(Samples().size(), 2u) << "the Value link was wired";
}

TEST_F(ValueTweensTest, StartWhileRunningChangesNothing) {
    Tween("TweenVector3FromTo", R"({"Time": 1, "DefaultToValue": {"x": 4, "y": 0, "z": 0}})");
    JoinAndSettle();
    Go();
    Run(1);
    // A restart here would send a second value in frame 1 and delay Complete past frame 3; the
    // expected list has neither.
    Go();
    Run(2);
    ExpectSamples({X(0, 1), X(1, 2), X(2, 3), X(3, 4)}, "one undisturbed run");
    EXPECT_THAT(Trace(), ElementsAre("done@3"));
}

TEST_F(ValueTweensTest, BreakSendsTheStartValueOnlyWhenAsked) {
    for (bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "reset" : "no reset");
        graph = Graph{};
        Tween("TweenVector3FromTo",
              std::string(R"({"Time": 1, "DefaultFromValue": {"x": -4, "y": 0, "z": 0},
                              "ResetToStartIfBreak": )") +
                  (reset ? "true" : "false") + "}");
        JoinAndSettle();
        Go();
        // Drops the value sent inside Start, so what remains afterwards was sent by Break or
        // later.
        Samples().clear();
        Stop();
        // Three frames would carry an unbroken tween to its end, so a Complete that survived the
        // break would show up in Trace.
        Run(3);
        if (reset) {
            ExpectSamples({X(0, -4)}, "exactly one value, the start value");
        } else {
            EXPECT_THAT(Samples(), IsEmpty());
        }
        EXPECT_THAT(Trace(), IsEmpty()) << "no Complete after Break";
    }
}

TEST_F(ValueTweensTest, FromToKeepsPinValuesWhileUpDownReturnsToDefaults) {
    // From-to: a new end moves the running pass and stays for the next run.
    std::string tween =
        Tween("TweenVector3FromTo", R"({"Time": 0.5, "DefaultToValue": {"x": 4, "y": 0, "z": 0}})");
    std::string to = graph.Add("VectorPulse", "to", "{}", "Test");
    graph.Link(to, "V3", tween, "To");
    JoinAndSettle();
    Go();
    // Start has sent 2, half way to 4; the end then moves to 8 and frame 1 reaches it exactly.
    VectorPulse::Find("to").V3.Execute({8, 0, 0});
    Run(2);
    // The counter advances in Run alone, so this second Start is still noted as frame 2. A step
    // covers half of the 0.5 s, and half way from 0 to the kept end of 8 is 4.
    Go();
    Run(2);
    ExpectSamples({X(0, 2), X(1, 8), X(2, 4), X(3, 8)}, "the end moved for good");
    Stop();

    // Up-down: a new end serves the run in progress; the next run is back on the defaults, and
    // a break resets the values even without sending anything.
    graph = Graph{};
    Samples().clear();
    tween = Tween("TweenVector3UpDown",
                  R"({"UpTime": 0.25, "DownTime": 0.25,
                      "DefaultUpValue": {"x": 4, "y": 0, "z": 0}})");
    std::string down = graph.Add("VectorPulse", "down", "{}", "Test");
    graph.Link(down, "V3", tween, "Down");
    JoinAndSettle();
    // Set before the first Start, 2 becomes the down value of that run, which sends 4 and then 2.
    // The run after it falls back to the default and sends 4 and then 0.
    VectorPulse::Find("down").V3.Execute({2, 0, 0});
    Go();
    Go(); // the first ended inside its Start, so this is a new run
    VectorPulse::Find("down").V3.Execute({6, 0, 0});
    // The second run has already ended, so this Break meets an idle tween. It must still discard
    // the 6, or the last run would end on 6 instead of 0.
    Stop();
    Go();
    ExpectSamples({X(0, 4), X(0, 2), X(0, 4), X(0, 0), X(0, 4), X(0, 0)},
                  "Down serves one run; Break and the end both reset it");
}

TEST_F(ValueTweensTest, ABoundCurveEasesAndMayLeaveTheUnitRange) {
    std::string tween =
        Tween("TweenVector3FromTo", R"({"Time": 1, "DefaultToValue": {"x": 4, "y": 0, "z": 0}})");
    // A curve from (0, 0) to (1, 2) with slope 2: the linear path clamps its output of 2 to 1.
    std::string curve = graph.Component("VariableAnimationCurve", "curve",
                                        R"({"_value": [{"time": 0, "value": 0, "outTangent": 2},
                       {"time": 1, "value": 2, "inTangent": 2}]})");
    graph.VariableLink(tween, "Curve", curve);
    JoinAndSettle();
    Go();
    Run(3);
    ExpectSamples({X(0, 2), X(1, 4), X(2, 4), X(3, 4)}, "eased and clamped");
}

TEST_F(ValueTweensTest, RotationTweenBlendsRotationsNotAngles) {
    Tween("TweenQuaternionFromTo", R"({"Time": 1, "DefaultToValue": {"x": 0, "y": 90, "z": 0}})");
    JoinAndSettle();
    Go();
    Run(3);
    ASSERT_EQ(Samples().size(), 4u);
    // Hand-computed: the normalised blend of identity and a quarter turn about y at t = 0.25
    // is (0, 0.1767767, 0, 0.9267767) scaled to unit length: 2 atan(0.1767767 / 0.9267767).
    const float quarter = 2.0f * std::atan(0.1767767f / 0.9267767f) * 57.29578f;
    // Blending the angles would give 22.5 degrees at this point, so this value tells the two
    // methods apart.
    EXPECT_NEAR(quarter, 21.5982f, 1e-3f);
    // The blend is symmetric about its middle: half way is 45, and t = 0.75 mirrors t = 0.25 with
    // 90 - 21.5982 = 68.4018.
    const float expectedY[] = {quarter, 45.0f, 90.0f - quarter, 90.0f};
    for (int i = 0; i < 4; ++i) {
        const Engine::Vector4& v = Samples()[i].value;
        EXPECT_NEAR(v.y, expectedY[i], 2e-3f) << i;
        // An angle just below zero may be read as nearly 360. Adding 180, taking the remainder and
        // subtracting 180 maps both forms to about 0; 359.9999, for instance, becomes -0.0001.
        EXPECT_NEAR(std::fmod(v.x + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f) << i;
        EXPECT_NEAR(std::fmod(v.z + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f) << i;
    }
}

TEST_F(ValueTweensTest, RotationTweenTakesTheShorterArcAndReadsAnglesInZeroTo360) {
    Tween("TweenQuaternionUpDown",
          R"({"UpTime": 0.5, "DownTime": 0.25, "DefaultFromValue": {"x": 0, "y": 350, "z": 0},
              "DefaultUpValue": {"x": 0, "y": 10, "z": 0},
              "DefaultDownValue": {"x": 0, "y": 0, "z": 0}})");
    JoinAndSettle();
    Go();
    Run(1);
    // The up phase has two steps, one inside Start and one in frame 1. The down phase lasts a
    // single step and is taken in the frame of the peak, which makes three samples after one
    // frame.
    ASSERT_EQ(Samples().size(), 3u);
    // 350 to 10 goes through 0 (20 degrees), not back through 180.
    EXPECT_NEAR(Samples()[0].value.y, 0.0f, 1e-3f);
    EXPECT_NEAR(Samples()[1].value.y, 10.0f, 1e-3f);
    EXPECT_NEAR(Samples()[2].value.y, 0.0f, 1e-3f);
}

} // namespace
} // namespace Quelmar::Components::Testing
