/*
 * Checks the random index orders, which always form a single cycle through all indices, so that
 * from length 2 on no index stays in its place. The generator is seeded anew for each call from
 * the engine's shared sequence, which makes a series of calls repeatable.
 */
#include "runtime/Utility/Randomizer.h"

#include "engine/random/Random.h"

#include <algorithm>
#include <numeric>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace Quelmar {
namespace {

TEST(RandomizerTest, ShortLengthsGiveTheirOnlyPossibleOrders) {
    struct Case {
        int length;
        std::vector<int> expected;
    };
    // A negative length gives an empty order like zero does. For two indices the only single cycle
    // is the swap {1, 0}.
    const Case cases[] = {{-3, {}}, {0, {}}, {1, {0}}, {2, {1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(Randomizer::RandomIndices(c.length), c.expected);
        }
    }
}

TEST(RandomizerTest, FiveIndicesFormOneCycleSoNoIndexKeepsItsPlace) {
    std::set<std::vector<int>> seen;
    for (int i = 0; i < 200; ++i) {
        std::vector<int> order = Randomizer::RandomIndices(5);
        ASSERT_EQ(order.size(), 5u);
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4}));
        // Following the order from 0 visits every index before coming back.
        int at = 0;
        int steps = 0;
        // For {1, 2, 3, 4, 0} the walk returns to 0 after 5 steps; {1, 0, 3, 4, 2} would return
        // after 2 and fail. The limit on steps ends the walk if an order never leads back to 0.
        do {
            at = order[static_cast<std::size_t>(at)];
            ++steps;
        } while (at != 0 && steps <= 5);
        EXPECT_EQ(steps, 5);
        seen.insert(order);
    }
    // 24 cycles are possible; a fresh generator per call reaches many of them.
    EXPECT_GT(seen.size(), 12u);
}

TEST(RandomizerTest, EachCallDrawsAFreshSeedFromTheEngineSequence) {
    Engine::Random::SeedShared(42);
    std::vector<int> first = Randomizer::RandomIndices(50);
    std::vector<int> second = Randomizer::RandomIndices(50);
    Engine::Random::SeedShared(42);
    EXPECT_EQ(Randomizer::RandomIndices(50), first);
    EXPECT_EQ(Randomizer::RandomIndices(50), second);
    // With 50 indices, two orders drawn from different seeds are practically never the same by
    // chance.
    EXPECT_NE(first, second);
}

} // namespace
} // namespace Quelmar
