/*
 * Checks a gate that shows some digits and asks for part of them back. CreateRequest takes two
 * counts, asked then shown, and returns the request boxed in an Engine::Value. CheckAnswer takes
 * that same value together with a boxed answer, so the tests unbox the request only to learn which
 * digits to send.
 */
#include "app/Core/ParentalControl/ParentalControlWrapper.h"

#include <algorithm>
#include <memory>
#include <set>

#include <gtest/gtest.h>

namespace GameApp {
namespace {

const ParentalControlRequest& AsRequest(const Engine::Value& request) {
    return *request.As<std::shared_ptr<ParentalControlRequest>>();
}

// Boxes the digits as a shared vector, one of the two answer forms that CheckAnswer takes; the
// other is a ValueList of single values.
Engine::Value Answer(std::vector<int> digits) {
    return Engine::Value::From(std::make_shared<std::vector<int>>(std::move(digits)));
}

TEST(ParentalControlWrapperTest, AsksTheFirstDigitsOfDistinctShownOnes) {
    ParentalControlWrapper gate;
    // The order of the digits may differ from one request to the next, so the rules below are
    // checked over twenty of them.
    for (int round = 0; round < 20; ++round) {
        const Engine::Value request = gate.CreateRequest({3, 6});
        const ParentalControlRequest& pair = AsRequest(request);
        ASSERT_EQ(pair.Shown.size(), 6u);
        const std::set<int> shown(pair.Shown.begin(), pair.Shown.end());
        EXPECT_EQ(shown, (std::set<int>{1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(pair.Asked, std::vector<int>(pair.Shown.begin(), pair.Shown.begin() + 3));
    }
}

TEST(ParentalControlWrapperTest, AskingMoreThanShownAsksEveryShownDigit) {
    ParentalControlWrapper gate;
    const Engine::Value request = gate.CreateRequest({8, 4});
    EXPECT_EQ(AsRequest(request).Asked, AsRequest(request).Shown);
    EXPECT_EQ(AsRequest(request).Shown.size(), 4u);
    // 25 digits are requested but 10 are shown, which is as many as there are distinct decimal
    // digits.
    const Engine::Value clamped = gate.CreateRequest({2, 25});
    EXPECT_EQ(AsRequest(clamped).Shown.size(), 10u);
}

TEST(ParentalControlWrapperTest, ChecksTheAnswerAsASetOfTheAskedDigits) {
    ParentalControlWrapper gate;
    const Engine::Value request = gate.CreateRequest({3, 6});
    const std::vector<int> asked = AsRequest(request).Asked;
    // With 3 asked of 6 shown, the asked digits sit at indexes 0 to 2, so the one at index 5 is
    // shown but not asked.
    const int notAsked = AsRequest(request).Shown[5];

    std::vector<int> reversed(asked.rbegin(), asked.rend());
    struct Case {
        const char* name;
        std::vector<int> answer;
        bool passes;
    } cases[] = {
        {"in order", asked, true},
        {"in another order", reversed, true},
        {"one missing", {asked[0], asked[1]}, false},
        {"one too many", {asked[0], asked[1], asked[2], notAsked}, false},
        {"a repeated digit", {asked[0], asked[0], asked[1]}, false},
        {"a digit not asked", {asked[0], asked[1], notAsked}, false},
        {"empty", {}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gate.CheckAnswer(Answer(c.answer), request), c.passes) << c.name;
    }

    auto list = std::make_shared<Engine::ValueList>();
    for (int digit : reversed) {
        list->push_back(digit);
    }
    EXPECT_TRUE(gate.CheckAnswer(Engine::Value::From(list), request)) << "a list of objects";
}

TEST(ParentalControlWrapperTest, AnEmptyAnswerPassesAnEmptyRequestAndJunkNeverPasses) {
    ParentalControlWrapper gate;
    // Zero asked of 4 shown: the asked list is empty, so an empty answer matches it.
    const Engine::Value empty = gate.CreateRequest({0, 4});
    EXPECT_TRUE(gate.CheckAnswer(Answer({}), empty));
    // A text is not a list of digits, so it fails even on a request that an empty answer passes.
    EXPECT_FALSE(gate.CheckAnswer(Engine::Value("1,2,3"), empty));
    EXPECT_FALSE(gate.CheckAnswer(Answer({}), Engine::Value(3)));
    EXPECT_FALSE(gate.CheckAnswer(Answer({}), Engine::Value()));
    const Engine::Value missing = gate.CreateRequest({});
    EXPECT_TRUE(AsRequest(missing).Shown.empty());
}

} // namespace
} // namespace GameApp
