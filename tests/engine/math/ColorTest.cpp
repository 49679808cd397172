/*
 * Checks float colors and their conversion to and from byte colors, then the named constants,
 * blending and arithmetic. Conversion to bytes clamps, scales by 255 and rounds halves to even,
 * while the float operations leave values outside 0 to 1 alone. ExactlyEquals is used where a
 * result must match bit for bit in value, and == where rounding may differ slightly.
 */
#include "engine/math/Color.h"

#include "engine/math/Color32.h"

#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(ColorTest, FloatChannelsBecomeBytesByClampingScalingAndRoundingHalvesToEven) {
    struct Case {
        float channel;
        int byte;
        const char* why;
    };
    const Case cases[] = {
        {0.0f, 0, "bottom"},
        {1.0f, 255, "top"},
        {0.2f, 51, "exactly 51"},
        {0.5f, 128, "127.5 goes to the even 128"},
        {2.5f / 255.0f, 2, "exactly 2.5 in float: to even, down"},
        {3.5f / 255.0f, 4, "exactly 3.5 in float: to even, up"},
        {0.7f, 178, "0.7f * 255 is 178.5 in float: to even, down"},
        {0.0019f, 0, "0.48"},
        {0.0021f, 1, "0.54"},
        {1.2f, 255, "clamped to 1"},
        {-0.1f, 0, "clamped to 0"},
    };
    for (const Case& c : cases) {
        // The same value goes into all four channels, so alpha is shown to convert by the same
        // rule as red.
        const Color32 bytes{Color{c.channel, c.channel, c.channel, c.channel}};
        EXPECT_EQ(bytes.r, c.byte) << c.why;
        EXPECT_EQ(bytes.a, c.byte) << c.why;
    }
    // Four different values reveal swapped channels, which the uniform colors above cannot.
    const Color32 mixed{Color{1.0f, 0.0f, 0.5f, 0.2f}};
    EXPECT_EQ(mixed, (Color32{255, 0, 128, 51}));
    // NaN passes through no ordinary clamp comparison, so its result is pinned down here: it
    // becomes 0.
    const Color32 nan{Color{std::numeric_limits<float>::quiet_NaN(), 1, 1, 1}};
    EXPECT_EQ(nan.r, 0);
}

TEST(ColorTest, BytesBecomeFloatChannelsDividedBy255) {
    const Color c = static_cast<Color>(Color32{255, 0, 51, 128});
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_EQ(c.g, 0.0f);
    EXPECT_FLOAT_EQ(c.b, 0.2f);
    EXPECT_FLOAT_EQ(c.a, 128.0f / 255.0f);
    // Every byte survives the round trip.
    for (int value = 0; value < 256; ++value) {
        const auto byte = static_cast<std::uint8_t>(value);
        const Color32 back{static_cast<Color>(Color32{byte, byte, byte, byte})};
        // ASSERT stops at the first byte that fails instead of reporting up to 256 of them.
        ASSERT_EQ(back.g, byte);
    }
}

TEST(ColorTest, ConstantsHaveTheEngineValues) {
    EXPECT_TRUE(Color::Yellow.ExactlyEquals({1.0f, 0.92156863f, 0.015686275f, 1.0f}));
    // 0.92156863 * 255 is 235 and 0.015686275 * 255 is 4, so this yellow is not pure red plus
    // green.
    EXPECT_EQ(Color32{Color::Yellow}, (Color32{255, 235, 4, 255}));
    EXPECT_TRUE(Color::Gray.ExactlyEquals({0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_TRUE(Color::Grey.ExactlyEquals(Color::Gray));
    EXPECT_TRUE(Color::Clear.ExactlyEquals({0, 0, 0, 0}));
    EXPECT_TRUE(Color::Black.ExactlyEquals({0, 0, 0, 1}));
    EXPECT_TRUE(Color::Magenta.ExactlyEquals({1, 0, 1, 1}));
    EXPECT_TRUE(Color::Cyan.ExactlyEquals({0, 1, 1, 1}));
}

TEST(ColorTest, LerpClampsAndLerpUnclampedExtrapolates) {
    const Color from{0.0f, 0.2f, 1.0f, 0.0f};
    const Color to{1.0f, 0.6f, 0.0f, 1.0f};
    EXPECT_TRUE(Color::Lerp(from, to, 0.5f) == Color(0.5f, 0.4f, 0.5f, 0.5f));
    EXPECT_TRUE(Color::Lerp(from, to, 3.0f).ExactlyEquals(to));
    EXPECT_TRUE(Color::Lerp(from, to, -1.0f).ExactlyEquals(from));
    // from + (to - from) * 2 gives 0.2 + 0.4 * 2 = 1 for green and 1 - 2 = -1 for blue.
    EXPECT_TRUE(Color::LerpUnclamped(from, to, 2.0f) == Color(2.0f, 1.0f, -1.0f, 2.0f));
}

TEST(ColorTest, OperatorsWorkChannelByChannel) {
    const Color c{0.5f, 0.25f, 1.0f, 1.0f};
    EXPECT_TRUE((c * Color::Red).ExactlyEquals({0.5f, 0, 0, 1}));
    // The scalar multiplies alpha too, and nothing is clamped: 1 * 2 stays 2.
    EXPECT_TRUE((c * 2.0f).ExactlyEquals({1, 0.5f, 2, 2}));
    EXPECT_TRUE((c + c - Color{0, 0, 1, 1}).ExactlyEquals({1, 0.5f, 1, 1}));
    EXPECT_TRUE((c / 2.0f).ExactlyEquals({0.25f, 0.125f, 0.5f, 0.5f}));
    // Alpha is off by about 5e-6 here and still equal; the 2e-5 on the next line is too much.
    EXPECT_TRUE(c == Color(0.5f, 0.25f, 1.0f, 1.000005f));
    EXPECT_FALSE(c == Color(0.5f, 0.25f, 1.0f, 1.00002f));
}

} // namespace
} // namespace Engine
