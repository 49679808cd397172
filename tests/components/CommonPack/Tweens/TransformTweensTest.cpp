/*
 * Runs tween components on real scene objects and checks the resulting pose after a set number of
 * quarter-second frames. The object reaches a tween indirectly: a holder writes it into a graph
 * variable, and the tween reads that variable through its EngineObject link. Hence the order in
 * the tests: build the graph, JoinAndSettle, Point the holder at an object, Go, then Run. The
 * follower tests add a second variable and holder for the target, and the start offset is taken
 * when Go fires.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/random/Random.h"
#include "tests/components/CommonPack/Tweens/TweenFixture.h"

#include <cmath>

#include <gtest/gtest.h>

namespace Quelmar::Components::Testing {
namespace {

class TransformTweensTest : public TweenTest {
protected:
    // The tween acting on the object of the variable "object", pulses "go" and "stop" into
    // `start` and `stop`; a holder "holder" sets that variable.
    std::string Tween(const std::string& type, const std::string& json, const std::string& start,
                      const std::string& stop = "") {
        // Both pulses are created even when `stop` is empty; in that case the second is left
        // unlinked and firing it has no effect on the tween.
        std::string go = graph.Pulse("go");
        std::string halt = graph.Pulse("stop");
        std::string tween = graph.Component(type, "tween", json);
        // Tween and holder are linked to this same variable, so a value set through the holder is
        // the one the tween sees.
        std::string variable = graph.Component("VariableQuelObject", "object");
        std::string holder = graph.Add("ObjectHolder", "holder", "{}", "Test");
        graph.VariableLink(tween, "EngineObject", variable);
        graph.VariableLink(holder, "Object", variable);
        graph.Link(go, "Out", tween, start);
        if (!stop.empty()) {
            graph.Link(halt, "Out", tween, stop);
        }
        return tween;
    }
    // Looks the holder up by name, and at() throws for a name that is not in the map. A transform
    // can be passed as well as a scene object.
    void Point(const std::string& holder, Engine::Object* object) {
        ObjectHolder::All().at(holder)->Object.SetValue(QuelObject(object));
    }
    void Go() { Pulse::Find("go").Out.Execute(); }
    void Stop() { Pulse::Find("stop").Out.Execute(); }

    Engine::SceneObject& mover = Engine::SceneObject::Create("Mover");
};

// Compares axis by axis, so a failure shows which coordinate is off; `what` labels the case in the
// message.
void ExpectNear(const Engine::Vector3& seen, const Engine::Vector3& expected, float tolerance,
                const char* what) {
    EXPECT_NEAR(seen.x, expected.x, tolerance) << what;
    EXPECT_NEAR(seen.y, expected.y, tolerance) << what;
    EXPECT_NEAR(seen.z, expected.z, tolerance) << what;
}

TEST_F(TransformTweensTest, ShakeStaysWithinTheDecayingIntensityAndRestoresThePose) {
    // A fixed seed makes the random offsets repeat from run to run.
    Engine::Random::SeedShared(7);
    Tween("TweenShake", R"({"IntensityPosition": {"x": 1, "y": 0, "z": 2}, "AttenuationTime": 1})",
          "Shake");
    mover.GetTransform().SetPosition({3, 4, 5});
    // A turned start pose makes a lost rotation visible, which an identity rotation would hide.
    mover.GetTransform().SetEulerAngles({0, 30, 0});
    const Engine::Quaternion pose = mover.GetTransform().Rotation();
    JoinAndSettle();
    Point("holder", &mover);
    Go();
    // The offsets of a frame come from the intensity before its decay: 1, 0.75, 0.5, 0.25 on x.
    const float limits[] = {1.0f, 0.75f, 0.5f, 0.25f};
    // An intensity of 1 over a second of attenuation loses 0.25 a frame. Bounds are checked on
    // three frames; the fourth brings the intensity to zero and is judged by the exact comparisons
    // after the loop.
    for (float limit : limits) {
        Run(1);
        const Engine::Vector3 p = mover.GetTransform().Position();
        if (limit == 0.25f) {
            break; // the fourth frame spends the intensity and restores
        }
        EXPECT_LE(std::abs(p.x - 3.0f), limit);
        // The y intensity is zero, so the height must stay exactly as it was.
        EXPECT_EQ(p.y, 4.0f);
        // The z intensity starts at 2, twice that of x, and decays in proportion.
        EXPECT_LE(std::abs(p.z - 5.0f), 2.0f * limit);
    }
    // Exact equality asks for the saved pose to be written back; offsets added and subtracted
    // again could leave rounding errors.
    EXPECT_TRUE(mover.GetTransform().Position().ExactlyEquals({3, 4, 5}));
    EXPECT_TRUE(mover.GetTransform().Rotation() == pose);
}

TEST_F(TransformTweensTest, ShakeDuringAShakeRestoresTheOriginalPose) {
    Tween("TweenShake", R"({"IntensityPosition": {"x": 1, "y": 1, "z": 1}, "AttenuationTime": 1})",
          "Shake");
    mover.GetTransform().SetPosition({1, 2, 3});
    JoinAndSettle();
    Point("holder", &mover);
    Go();
    Run(2);
    Go(); // from a displaced pose
    // The second shake needs four frames, so five see it finished. If the second start had saved
    // the current pose, the object would end displaced.
    Run(5);
    EXPECT_TRUE(mover.GetTransform().Position().ExactlyEquals({1, 2, 3}));
}

TEST_F(TransformTweensTest, ShakeWithoutAttenuationTimeRestoresAtTheFirstFrame) {
    Tween("TweenShake", R"({"IntensityPosition": {"x": 1, "y": 1, "z": 1}, "AttenuationTime": 0})",
          "Shake");
    mover.GetTransform().SetPosition({1, 2, 3});
    JoinAndSettle();
    Point("holder", &mover);
    Go();
    // With no time to decay over, a single frame has to end the shake and put the pose back.
    Run(1);
    EXPECT_TRUE(mover.GetTransform().Position().ExactlyEquals({1, 2, 3}));
}

struct MotionCase {
    const char* what;
    const char* type;
    const char* json;
    const char* start;
    Engine::Vector3 position;
    // Compared for the rotating tweens alone; translation cases are held to the starting turn of
    // 90 degrees.
    Engine::Vector3 euler;
};

TEST_F(TransformTweensTest, MovingTweensMoveBySpeedTimesFrameStep) {
    // Four frames make one second, so speed times direction is the expected displacement: 1 × (2,
    // 0, 0) gives x = 2. Turning 90 degrees on top of the initial 90 gives 180. Around the centre
    // (1, 0, 0) the offset (-1, 0, 0) becomes (0, 0, 1), which puts the object at (1, 0, 1).
    const MotionCase cases[] = {
        {"translate: the direction is not normalised",
         "TweenTranslateComponent",
         R"({"DefaultSpeed": 1, "DefaultDirection": {"x": 2, "y": 0, "z": 0}})",
         "StartTranslate",
         {2, 0, 0},
         {0, 0, 0}},
        {"translate in own axes follows the object's turn",
         "TweenTranslateComponent",
         R"({"DefaultSpeed": 1, "SpaceType": 1, "DefaultDirection": {"x": 0, "y": 0, "z": 1}})",
         "StartTranslate",
         {1, 0, 0},
         {0, 90, 0}},
        {"rotate about the world up by 90 degrees a second",
         "TweenRotateComponent",
         R"({"DefaultSpeed": 90, "DefaultAxis": {"x": 0, "y": 1, "z": 0}})",
         "StartRotate",
         {0, 0, 0},
         {0, 180, 0}},
        {"rotate around a centre: a quarter circle in one second",
         "TweenRotateAroundComponent",
         R"({"DefaultSpeed": 90, "DefaultAxis": {"x": 0, "y": 1, "z": 0},
             "DefaultCenterPoint": {"x": 1, "y": 0, "z": 0}})",
         // A positive turn about up takes -x (the offset from the centre) to +z.
         "StartRotate",
         {1, 0, 1},
         {0, 180, 0}},
    };
    for (const MotionCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases reuse the names "tween", "object" and "holder", so they are built into an
        // empty graph.
        graph = Graph{};
        Engine::SceneObject& object = Engine::SceneObject::Create(c.what);
        // The own-axis cases start turned a quarter about y (forward is then world right).
        object.GetTransform().SetEulerAngles({0, 90, 0});
        Tween(c.type, c.json, c.start);
        JoinAndSettle();
        Point("holder", &object);
        Go();
        Run(4);
        ExpectNear(object.GetTransform().Position(), c.position, 1e-4f, c.what);
        Engine::Vector3 euler = object.GetTransform().EulerAngles();
        if (std::string(c.type) == "TweenTranslateComponent") {
            ExpectNear(euler, {0, 90, 0}, 1e-3f, "translation keeps the turn");
        } else {
            ExpectNear(euler, c.euler, 1e-3f, c.what);
        }
        Engine::Object::Destroy(&object);
    }
}

TEST_F(TransformTweensTest, StopAndALostTransformEndTheMotion) {
    Tween("TweenTranslateComponent",
          R"({"DefaultSpeed": 4, "DefaultDirection": {"x": 1, "y": 0, "z": 0}})", "StartTranslate",
          "StopTranslate");
    JoinAndSettle();
    Point("holder", &mover);
    Go();
    Run(1);
    Stop();
    Run(2);
    // One frame at speed 4 moves 4 × 0.25 = 1; the two frames after the stop must add nothing.
    EXPECT_NEAR(mover.GetTransform().Position().x, 1.0f, 1e-5f);
    Go();
    // The object goes away while the tween is running, so the tween still holds a reference to it
    // in the next frames.
    Engine::Object::Destroy(&mover);
    Run(2); // no crash, no move on a destroyed object
    EXPECT_TRUE(log.Texts(Engine::LogType::Exception).empty());
}

class FollowerTest : public TransformTweensTest {
protected:
    // The target has its own variable and holder, so tests can set the follower and its target
    // separately or leave the target unset.
    void Follower(const std::string& json) {
        std::string tween = Tween("TweenFollower", json, "StartFollow", "StopFollow");
        std::string target = graph.Component("VariableQuelObject", "target");
        std::string holder = graph.Add("ObjectHolder", "targetHolder", "{}", "Test");
        graph.VariableLink(tween, "Target", target);
        graph.VariableLink(holder, "Object", target);
    }
    Engine::SceneObject& leader = Engine::SceneObject::Create("Leader");
};

TEST_F(FollowerTest, FollowsChosenAxesAtTheStartOffsetWithinTheBoard) {
    Follower(R"({"FollowAxis": {"x": 1, "y": 0, "z": 1},
                 "Board": {"Left": 0, "Right": 5, "Down": 0, "Up": 0}})");
    mover.GetTransform().SetPosition({1, 7, 2});
    leader.GetTransform().SetPosition({0, 0, 0});
    JoinAndSettle();
    Point("holder", &mover);
    Point("targetHolder", &leader.GetTransform()); // the follower follows a transform
    // Fixes the offset at (1, 7, 2) - (0, 0, 0), so both objects must be placed and pointed at
    // before this.
    Go();
    leader.GetTransform().SetPosition({3, -4, 10});
    Run(1);
    // Leader plus offset is (4, 3, 12), but y is not a followed axis and keeps its own 7.
    ExpectNear(mover.GetTransform().Position(), {4, 7, 12}, 1e-5f, "offset kept, own height");
    leader.GetTransform().SetPosition({9, 0, -3});
    Run(1);
    // On x, 9 + 1 = 10 is cut to Right = 5. On z, -3 + 2 = -1 passes, with Down and Up both 0.
    ExpectNear(mover.GetTransform().Position(), {5, 7, -1}, 1e-5f, "x bounded, z unbounded");
    leader.GetTransform().SetPosition({-9, 0, 0});
    Run(1);
    // -9 + 1 = -8 is raised to Left = 0.
    EXPECT_EQ(mover.GetTransform().Position().x, 0.0f);
    Stop();
    leader.GetTransform().SetPosition({2, 0, 0});
    Run(1);
    // A follower still running would have moved to 2 + 1 = 3.
    EXPECT_EQ(mover.GetTransform().Position().x, 0.0f) << "stopped";
}

TEST_F(FollowerTest, SmoothsAndLooksAtTheTarget) {
    Follower(R"({"FollowAxis": {"x": 1, "y": 1, "z": 1}, "SmoothAxis": {"x": 2, "y": 0, "z": 0},
                 "IncludeLookAt": true})");
    mover.GetTransform().SetPosition({0, 0, -1});
    JoinAndSettle();
    Point("holder", &mover);
    Point("targetHolder", &leader.GetTransform()); // the follower follows a transform
    Go();
    leader.GetTransform().SetPosition({4, 0, 0});
    Run(1);
    // x moves half way (clamp(0.25 × 2) = 0.5) towards 4; the follower then faces the target.
    ExpectNear(mover.GetTransform().Position(), {2, 0, -1}, 1e-5f, "smoothed x");
    const Engine::Vector3 facing = mover.GetTransform().Forward();
    // The view direction runs from the follower's new position to the leader itself, not to the
    // offset point it is moving towards: (2, 0, 1) before normalising.
    const Engine::Vector3 wanted = (Engine::Vector3{4, 0, 0} - Engine::Vector3{2, 0, -1});
    ExpectNear(facing, wanted.Normalized(), 1e-4f, "looks at the target");
}

TEST_F(FollowerTest, WarnsWithoutATargetAndResolvesItOnTheNextStart) {
    Follower(R"({"FollowAxis": {"x": 1, "y": 0, "z": 0}})");
    JoinAndSettle();
    Point("holder", &mover);
    Go();
    // Only the follower's own object has been set so far; the start is refused with a message and
    // the tween stays idle.
    EXPECT_TRUE(log.Contains("[Quelmar]: Target object is null or was destroyed. "
                             "[LogicComponent: tween]"));
    Run(1);
    EXPECT_EQ(mover.GetTransform().Position().x, 0.0f) << "not following";
    Point("targetHolder", &leader.GetTransform()); // the follower follows a transform
    // Moved before the second start, so the offset becomes 0 - 1 = -1 and the later leader
    // position 3 puts the follower at 2.
    leader.GetTransform().SetPosition({1, 0, 0});
    Go();
    leader.GetTransform().SetPosition({3, 0, 0});
    Run(1);
    EXPECT_NEAR(mover.GetTransform().Position().x, 2.0f, 1e-5f);
}

} // namespace
} // namespace Quelmar::Components::Testing
