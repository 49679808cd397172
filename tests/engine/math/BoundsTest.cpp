/*
 * Checks an axis-aligned box that stores a center and half sizes, and derives its corners from
 * them. The tests cover construction, point and box queries, growth and clamping, mostly on a box
 * of size 2 around the origin, whose faces lie at -1 and 1.
 */
#include "engine/math/Bounds.h"

#include "tests/engine/math/Near.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Testing::Near;

TEST(BoundsTest, SizeMinAndMaxComeFromCenterAndExtents) {
    // The second argument is the full size, so the extents are half of it: on x, 4 / 2 = 2, and
    // the box runs from 1 - 2 = -1 to 1 + 2 = 3.
    const Bounds b{{1, 2, 3}, {4, 6, 8}};
    EXPECT_TRUE(b.Extents.ExactlyEquals({2, 3, 4}));
    EXPECT_TRUE(b.Size().ExactlyEquals({4, 6, 8}));
    EXPECT_TRUE(b.Min().ExactlyEquals({-1, -1, -1}));
    EXPECT_TRUE(b.Max().ExactlyEquals({3, 5, 7}));

    Bounds fromCorners;
    fromCorners.SetMinMax({-1, -1, -1}, {3, 5, 7});
    EXPECT_TRUE(fromCorners == b);
}

TEST(BoundsTest, ContainsIncludesTheSurface) {
    const Bounds b{Vector3::Zero, {2, 2, 2}};
    struct Case {
        Vector3 point;
        bool inside;
    };
    const Case cases[] = {
        {{0, 0, 0}, true},      {{1, 1, 1}, true},   {{-1, 0.5f, 0}, true},
        {{1.01f, 0, 0}, false}, {{0, -2, 0}, false}, {{0, 0, 1.5f}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(b.Contains(c.point), c.inside)
            << c.point.x << ", " << c.point.y << ", " << c.point.z;
    }
}

TEST(BoundsTest, IntersectsCountsTouchingBoxesOnEveryAxis) {
    const Bounds b{Vector3::Zero, {2, 2, 2}};
    struct Case {
        Bounds other;
        bool intersects;
    };
    const Case cases[] = {
        {{{1.5f, 0, 0}, {1, 1, 1}}, true},
        {{{2, 0, 0}, {2, 2, 2}}, true}, // faces touch at x = 1
        {{{2.01f, 0, 0}, {2, 2, 2}}, false},
        {{{0, 0, 0}, {0.5f, 0.5f, 0.5f}}, true}, // inside
        {{{1.5f, 1.5f, 3}, {1, 1, 1}}, false},   // overlaps on x and y only
    };
    for (const Case& c : cases) {
        EXPECT_EQ(b.Intersects(c.other), c.intersects) << c.other.Center.x;
        // Asking the other way round must give the same answer, so each row checks both orders.
        EXPECT_EQ(c.other.Intersects(b), c.intersects) << c.other.Center.x;
    }
}

TEST(BoundsTest, EncapsulateGrowsJustEnough) {
    Bounds b{Vector3::Zero, {2, 2, 2}};
    b.Encapsulate(Vector3{3, 0, 0});
    EXPECT_TRUE(Near(b.Min(), {-1, -1, -1}));
    EXPECT_TRUE(Near(b.Max(), {3, 1, 1}));
    // A point already inside leaves the box as it is.
    b.Encapsulate(Vector3{0, 0, 0});
    EXPECT_TRUE(Near(b.Max(), {3, 1, 1}));
    // This box spans y from 4.5 to 5.5 and z from -2 to 2. The union therefore reaches y = 5.5,
    // and its center moves to y = (-1 + 5.5) / 2 = 2.25.
    b.Encapsulate(Bounds{{0, 5, 0}, {1, 1, 4}});
    EXPECT_TRUE(Near(b.Min(), {-1, -1, -2}));
    EXPECT_TRUE(Near(b.Max(), {3, 5.5f, 2}));
    EXPECT_TRUE(Near(b.Center, {1, 2.25f, 0}));
}

TEST(BoundsTest, ClosestPointClampsOutsidePointsOntoTheBox) {
    const Bounds b{Vector3::Zero, {2, 2, 2}};
    EXPECT_TRUE(b.ClosestPoint({0.5f, -0.5f, 0}).ExactlyEquals({0.5f, -0.5f, 0}));
    // Each axis is clamped on its own: 5 becomes 1, 0.5 stays and -3 becomes -1.
    EXPECT_TRUE(b.ClosestPoint({5, 0.5f, -3}).ExactlyEquals({1, 0.5f, -1}));
    EXPECT_TRUE(b.ClosestPoint({-5, -5, -5}).ExactlyEquals({-1, -1, -1}));
}

} // namespace
} // namespace Engine
