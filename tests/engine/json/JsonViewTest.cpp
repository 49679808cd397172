/*
 * Checks typed reading of parsed JSON through JsonView, which pairs a value with a list that
 * collects problems. Members are requested by name and type and come back as optionals; a mismatch
 * leaves the optional empty and adds a problem instead of throwing. Views of inner elements report
 * into the same list, with paths that start from the root.
 */
#include "engine/json/JsonView.h"

#include "engine/json/JsonApply.h"
#include "engine/json/JsonParse.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Json = nlohmann::ordered_json;

TEST(JsonViewTest, WrongTypesAreProblemsNamingPathAndExpectedType) {
    const Json json = JsonParse(R"({"objects": [{"name": 7, "active": "yes", "layer": 1.5,
                                    "children": {}, "tag": "ok"}]})");
    std::vector<JsonProblem> problems;
    const JsonView root(json, problems);
    const auto objects = root.RequireArray("objects");
    ASSERT_TRUE(objects.has_value());
    const JsonView first = objects->At(0);

    EXPECT_FALSE(first.Text("name").has_value());
    EXPECT_FALSE(first.Bool("active").has_value());
    EXPECT_FALSE(first.Integer("layer").has_value());
    EXPECT_FALSE(first.Array("children").has_value());
    EXPECT_EQ(first.Text("tag"), "ok");

    // Problems appear in the order of the reads above, and the correct tag adds none.
    EXPECT_EQ(JsonProblemsText(problems), "objects[0].name: expected a text, not an integer\n"
                                          "objects[0].active: expected true or false, not a text\n"
                                          "objects[0].layer: expected an integer, not a number\n"
                                          "objects[0].children: expected a list, not an object");
}

TEST(JsonViewTest, MissingAndNullMembersGiveNothingUnlessRequired) {
    const Json json = JsonParse(R"({"a": null})");
    std::vector<JsonProblem> problems;
    const JsonView root(json, problems);
    // A null member and an absent one are treated alike: a plain read returns nothing quietly, and
    // only the Require form turns that into a problem.
    EXPECT_FALSE(root.Text("a").has_value());
    EXPECT_FALSE(root.Integer("b").has_value());
    EXPECT_TRUE(problems.empty());

    EXPECT_FALSE(root.RequireText("a").has_value());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].Path, "a");
}

TEST(JsonViewTest, IntegersOutsideTheirRangeAreProblems) {
    const Json json = JsonParse(R"({"small": 5, "big": 18446744073709551615, "neg": -3})");
    std::vector<JsonProblem> problems;
    const JsonView root(json, problems);
    EXPECT_EQ(root.Integer("small", 0, 10), 5);
    // The value is the unsigned 64-bit maximum, refused even though no range is given. The next
    // one is refused because -3 is below 0.
    EXPECT_FALSE(root.Integer("big").has_value());
    EXPECT_FALSE(root.Integer("neg", 0, 10).has_value());
    EXPECT_EQ(problems.size(), 2u);
}

TEST(JsonViewTest, ReadingMembersOfANonObjectThrowsNothing) {
    const Json json = JsonParse(R"([1, "two", {"k": true}])");
    std::vector<JsonProblem> problems;
    const JsonView root(json, problems);
    EXPECT_FALSE(root.ExpectObject());
    EXPECT_FALSE(root.Text("k").has_value());
    std::vector<std::string> paths;
    // The first two elements are not objects, yet asking them for a member neither throws nor adds
    // a problem.
    root.ForEach([&](const JsonView& element) {
        paths.push_back(element.Path());
        element.Bool("k");
    });
    EXPECT_EQ(paths, (std::vector<std::string>{"[0]", "[1]", "[2]"}));
    EXPECT_EQ(root.At(2).Bool("k"), true);
    EXPECT_EQ(problems.size(), 1u); // only ExpectObject
}

} // namespace
} // namespace Engine
