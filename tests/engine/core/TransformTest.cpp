/*
 * Checks the position and rotation arithmetic of Transform on a parent and a child, against world
 * and local vectors worked out by hand. Each test poses the fixture's two transforms, moves, turns
 * or reparents one, and compares the result within a small tolerance.
 */
#include "engine/core/SceneObject.h"
#include "engine/player/Player.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Compares with a tolerance because a rotation by 90 degrees leaves tiny float remainders where
// the exact result is 0.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
protected:
    // Members are built in this order: the player before any object, the parent before the child
    // that is attached to it.
    Player player;
    Transform& parent = SceneObject::Create("parent").GetTransform();
    Transform& child = SceneObject::Create("child", &parent).GetTransform();
};

TEST_F(TransformTest, AChildsWorldPositionGoesThroughTheParentsPose) {
    parent.SetLocalPosition({1, 0, 0});
    parent.SetLocalRotation(Quaternion::Euler(0, 90, 0)); // local +z turns to world +x
    parent.SetLocalScale({2, 2, 2});
    child.SetLocalPosition({0, 0, 1});
    // Scale, then rotation, then offset: (0, 0, 1) becomes (0, 0, 2), then (2, 0, 0), then (3, 0,
    // 0).
    ExpectNear(child.Position(), {3, 0, 0});
    ExpectNear(child.Forward(), {1, 0, 0});
}

TEST_F(TransformTest, SettingAWorldPositionUnderARotatedParentRoundTrips) {
    parent.SetLocalPosition({5, 1, -2});
    parent.SetLocalRotation(Quaternion::Euler(30, 45, 10));
    child.SetPosition({1, 2, 3});
    ExpectNear(child.Position(), {1, 2, 3});
    ExpectNear(child.InverseTransformPoint(child.TransformPoint({4, 5, 6})), {4, 5, 6});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOnlyWhenAsked) {
    parent.SetLocalPosition({10, 0, 0});
    Transform& other = SceneObject::Create("other").GetTransform();
    other.SetLocalPosition({0, 5, 0});
    child.SetLocalPosition({1, 0, 0}); // world (11, 0, 0)

    child.SetParent(&other, true);
    ExpectNear(child.Position(), {11, 0, 0});
    // The new local position is the world position less that of the new parent: (11, 0, 0) - (0,
    // 5, 0).
    ExpectNear(child.LocalPosition(), {11, -5, 0});

    // Now the local values stay and the world position moves: (10, 0, 0) + (11, -5, 0).
    child.SetParent(&parent, false);
    ExpectNear(child.LocalPosition(), {11, -5, 0});
    ExpectNear(child.Position(), {21, -5, 0});
}

TEST_F(TransformTest, TranslateUsesOwnAxesUnlessToldWorld) {
    parent.SetLocalRotation(Quaternion::Euler(0, 90, 0));
    parent.Translate({0, 0, 1});
    ExpectNear(parent.Position(), {1, 0, 0});
    // The same vector as before, but the parent's rotation no longer turns it towards +x.
    parent.Translate({0, 0, 1}, true);
    ExpectNear(parent.Position(), {1, 0, 1});
}

TEST_F(TransformTest, LookAtTurnsTheForwardAxisToTheTarget) {
    parent.SetPosition({0, 0, 0});
    parent.LookAt({0, 0, -4});
    ExpectNear(parent.Forward(), {0, 0, -1});
}

} // namespace
} // namespace Engine
