/*
 * Tests a stopwatch against a clock that the tests move by hand, so exact times can be expected
 * without waiting. The fixture gives the watch a function returning its own `now`; a test adds to
 * `now` between calls and reads the elapsed milliseconds. The last test uses the default clock and
 * a real sleep instead.
 */
#include "engine/time/Stopwatch.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

namespace Engine {
namespace {

using namespace std::chrono_literals;

class StopwatchTest : public ::testing::Test {
protected:
    // Declared before the watch, so it is initialized before the clock that reads it is handed
    // over.
    std::chrono::nanoseconds now{5s}; // any origin: only differences count
    Stopwatch watch{[this] { return now; }};
};

TEST_F(StopwatchTest, StartsStoppedAtZero) {
    now += 1s;
    EXPECT_FALSE(watch.IsRunning());
    EXPECT_EQ(watch.ElapsedMilliseconds(), 0);
}

TEST_F(StopwatchTest, MeasuresOnlyWhileRunningAndAddsUpIntervals) {
    watch.Start();
    now += 1500ms;
    EXPECT_TRUE(watch.IsRunning());
    EXPECT_EQ(watch.ElapsedMilliseconds(), 1500);
    watch.Stop();
    // These 10 s pass while the watch is stopped and must not count: 1500 + 250 gives the 1750
    // below.
    now += 10s;
    EXPECT_FALSE(watch.IsRunning());
    EXPECT_EQ(watch.ElapsedMilliseconds(), 1500);
    watch.Start();
    now += 250ms;
    EXPECT_EQ(watch.ElapsedMilliseconds(), 1750);
}

TEST_F(StopwatchTest, TruncatesToWholeMilliseconds) {
    watch.Start();
    // One nanosecond short of 2 ms, where rounding would give 2.
    now += 1999999ns;
    EXPECT_EQ(watch.ElapsedMilliseconds(), 1);
}

TEST_F(StopwatchTest, StartingTwiceKeepsTheFirstStart) {
    watch.Start();
    now += 100ms;
    // If this moved the starting point, the first 100 ms would be lost and the result would be
    // 100.
    watch.Start();
    now += 100ms;
    EXPECT_EQ(watch.ElapsedMilliseconds(), 200);
}

TEST_F(StopwatchTest, ResetStopsAtZeroAndRestartRunsFromZero) {
    watch.Start();
    now += 300ms;
    watch.Reset();
    EXPECT_FALSE(watch.IsRunning());
    EXPECT_EQ(watch.ElapsedMilliseconds(), 0);

    watch.Start();
    now += 300ms;
    watch.Restart();
    EXPECT_TRUE(watch.IsRunning());
    EXPECT_EQ(watch.ElapsedMilliseconds(), 0);
    now += 40ms;
    EXPECT_EQ(watch.ElapsedMilliseconds(), 40);
}

TEST(Stopwatch, DefaultClockMeasuresRealTime) {
    Stopwatch watch;
    watch.Start();
    std::this_thread::sleep_for(20ms);
    // The sleep may last longer than asked, so only a lower bound can be checked.
    EXPECT_GE(watch.ElapsedMilliseconds(), 20);
}

} // namespace
} // namespace Engine
