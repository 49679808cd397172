/*
 * Pins down the edge rules of Rect, which is built from a corner and a size: a point on a maximum
 * edge counts as outside, and rectangles that merely touch do not overlap.
 */
#include "engine/math/Rect.h"

#include "tests/engine/math/Near.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Testing::Near;

TEST(RectTest, EdgesCenterAndSizeComeFromCornerAndSize) {
    // MinMaxRect takes two corners while the braces take a corner and a size, so the width is 4 -
    // 1 = 3 and the height 6 - 2 = 4.
    const Rect r = Rect::MinMaxRect(1, 2, 4, 6);
    EXPECT_EQ(r, (Rect{1, 2, 3, 4}));
    EXPECT_EQ(r.XMin(), 1.0f);
    EXPECT_EQ(r.YMin(), 2.0f);
    EXPECT_EQ(r.XMax(), 4.0f);
    EXPECT_EQ(r.YMax(), 6.0f);
    EXPECT_TRUE(Near(r.Center(), {2.5f, 4}));
    EXPECT_TRUE(Near(r.Size(), {3, 4}));
    EXPECT_TRUE(Near(r.Position(), {1, 2}));
}

TEST(RectTest, ContainsCountsTheMinEdgesButNotTheMaxEdges) {
    const Rect r{0, 0, 10, 5};
    struct Case {
        Vector2 point;
        bool inside;
    };
    const Case cases[] = {
        {{5, 2}, true},         {{0, 0}, true},       {{10, 2}, false}, {{5, 5}, false},
        {{9.99f, 4.99f}, true}, {{-0.01f, 2}, false}, {{5, -1}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.Contains(c.point), c.inside) << c.point.x << ", " << c.point.y;
    }
}

TEST(RectTest, OverlapsNeedsASharedAreaNotJustATouchingEdge) {
    const Rect r{0, 0, 10, 10};
    struct Case {
        Rect other;
        bool overlaps;
    };
    const Case cases[] = {
        {{5, 5, 10, 10}, true},     {{2, 2, 1, 1}, true},    {{-5, -5, 30, 30}, true},
        {{10, 0, 5, 5}, false},     {{0, 10, 5, 5}, false},  {{-5, 0, 5, 5}, false},
        {{9.9f, 9.9f, 5, 5}, true}, {{20, 20, 1, 1}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.Overlaps(c.other), c.overlaps) << c.other.X << ", " << c.other.Y;
        // Asked from the other side too, since the answer must not depend on the receiver: r has
        // to find the small {2, 2, 1, 1} inside it, and that one has to find r around it.
        EXPECT_EQ(c.other.Overlaps(r), c.overlaps) << c.other.X << ", " << c.other.Y;
    }
}

} // namespace
} // namespace Engine
