/*
 * Exercises small helpers for lists, maps, delegates, transforms, stored links and pointer events,
 * mostly by making a few calls and comparing the whole resulting state. The tests share nothing,
 * and those that need scene objects create a Player first. The random picks use generators with
 * fixed seeds, which keeps their outcome repeatable, and the link test fills a type registry of
 * its own instead of the global one.
 */
#include "app/Core/Utils/ActionExt.h"
#include "app/Core/Utils/DicionaryExt.h"
#include "app/Core/Utils/ESUpDownHelper.h"
#include "app/Core/Utils/ListExt.h"
#include "app/Core/Utils/MinMax.h"
#include "app/Core/Utils/StoredLink.h"
#include "app/Core/Utils/TransformExtension.h"
#include "app/Core/Utils/UtilsTypes.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/json/JsonApply.h"
#include "engine/json/JsonParse.h"
#include "engine/json/JsonWrite.h"
#include "engine/player/Player.h"
#include "engine/random/Random.h"
#include "engine/reflect/TypeRegistry.h"

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include <gtest/gtest.h>

namespace Quelmar {
namespace {

TEST(ListExtTest, AddContainsAndRemoveContainsChangeTheListOnlyWhenNeeded) {
    std::vector<int> list{1, 2};
    ListExt::AddContains(list, 2);
    ListExt::AddContains(list, 3);
    ListExt::RemoveContains(list, 7);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
    // The list is now {1, 2, 3, 1}. Removing 1 takes out the first match alone and leaves {2, 3,
    // 1}.
    list.push_back(1);
    ListExt::RemoveContains(list, 1);
    EXPECT_EQ(list, (std::vector<int>{2, 3, 1}));
}

// The weights follow from rounding a position between 0 and the last index. With three elements
// the position runs from 0 to 2: below 0.5 gives index 0, from 0.5 to 1.5 index 1, and above that
// index 2, so the shares are 1/4, 1/2 and 1/4. With two elements both are ends and get half each.
TEST(ListExtTest, RandomGivesTheEndsHalfTheWeightOfEachInnerElement) {
    // An empty list is allowed and yields a value instead of failing.
    EXPECT_EQ(ListExt::Random(std::vector<std::string>{}), "");
    EXPECT_EQ(ListExt::Random(std::vector<int>{9}), 9);

    Engine::Random random(12345);
    constexpr int draws = 40000;
    int two[2] = {};
    int three[3] = {};
    for (int i = 0; i < draws; ++i) {
        ++two[ListExt::Random(std::vector<int>{0, 1}, random)];
        ++three[ListExt::Random(std::vector<int>{0, 1, 2}, random)];
    }
    // The tolerance is 800 of 40000 draws. Even shares for three elements would put about 13333 on
    // each, far outside it.
    EXPECT_NEAR(two[0], draws / 2, draws / 50);
    EXPECT_NEAR(three[1], draws / 2, draws / 50);
    EXPECT_NEAR(three[0], draws / 4, draws / 50);
    EXPECT_NEAR(three[2], draws / 4, draws / 50);
}

TEST(ListExtTest, RandomIndexStaysInRangeAtTheTopOfTheRange) {
    // Half of the top step rounds to the last index, never past it.
    Engine::Random random(7);
    for (int i = 0; i < 10000; ++i) {
        EXPECT_LT(ListExt::RandomIndex(4, random), 4u);
    }
}

TEST(ListExtTest, SafeForEachVisitsAppendedElementsAndSurvivesRemovals) {
    std::vector<int> list{1, 2, 3};
    std::vector<int> seen;
    // At 1 the list grows to {1, 2, 3, 4}, and at 3 it is emptied. The 4 is gone before its turn,
    // and the loop has to end there without touching the removed elements.
    ListExt::SafeForEach(list, [&](int item) {
        seen.push_back(item);
        if (item == 1) {
            list.push_back(4);
        }
        if (item == 3) {
            list.clear();
        }
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));

    list = {5, 6, 7, 8};
    std::vector<std::size_t> indices;
    // A callback with two parameters gets the index first and then the element.
    ListExt::SafeForEach(list, [&](std::size_t index, int) { indices.push_back(index); });
    EXPECT_EQ(indices, (std::vector<std::size_t>{0, 1, 2, 3}));

    seen.clear();
    // The second argument names indices to leave out, not values: without 0 and 2, {5, 6, 7, 8}
    // gives 6 and 8.
    ListExt::SafeForEach(list, std::vector<int>{0, 2}, [&](int item) { seen.push_back(item); });
    EXPECT_EQ(seen, (std::vector<int>{6, 8}));
    seen.clear();
    // With the single number 3, the element at index 3, which is 8, is not visited.
    ListExt::SafeForEach(list, 3, [&](int item) { seen.push_back(item); });
    EXPECT_EQ(seen, (std::vector<int>{5, 6, 7}));
}

TEST(DicionaryExtTest, AddGetAndRemoveByKeyKeepExistingValues) {
    std::map<std::string, int> ordered;
    DicionaryExt::AddContainsKey(ordered, std::string("a"), 1);
    // The key is already there, so the 1 stays and the 2 is dropped.
    DicionaryExt::AddContainsKey(ordered, std::string("a"), 2);
    EXPECT_EQ(DicionaryExt::GetContainsKey(ordered, std::string("a")), 1);
    EXPECT_EQ(DicionaryExt::GetContainsKey(ordered, std::string("b")), 0);
    // Removing a key that is not there is harmless.
    DicionaryExt::RemoveContainsKey(ordered, std::string("b"));
    DicionaryExt::RemoveContainsKey(ordered, std::string("a"));
    EXPECT_TRUE(ordered.empty());

    std::unordered_map<int, std::string> hashed{{1, "one"}};
    EXPECT_EQ(DicionaryExt::GetContainsKey(hashed, 2), "");
    EXPECT_EQ(DicionaryExt::GetContainsKey(hashed, 1), "one");
}

TEST(ActionExtTest, UnsubscribeLeavesTheListEmptySoARaiseCallsNothing) {
    int calls = 0;
    Engine::MulticastDelegate<void(int, int)> list;
    list.Add([&calls](int, int) { ++calls; });
    list.Add([&calls](int, int) { ++calls; });
    ActionExt::Unsubscribe(list);
    list.Raise(1, 2);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(list.IsEmpty());
    // A null list is accepted. The cast is needed because a bare nullptr says nothing about the
    // signature of the delegate.
    ActionExt::Unsubscribe(static_cast<Engine::MulticastDelegate<void()>*>(nullptr));
}

TEST(TransformExtensionTest, SetAndChangeWorkOnTheLocalOrTheWorldPosition) {
    Engine::Player player;
    Engine::SceneObject& parent = Engine::SceneObject::Create("Parent");
    Engine::SceneObject& child = Engine::SceneObject::Create("Child");
    // Moves the parent to x = 10, so local and world positions differ on that axis and a mix-up of
    // the two spaces shows.
    parent.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    child.GetTransform().SetParent(&parent.GetTransform(), false);
    Engine::Transform& t = child.GetTransform();
    t.SetLocalPosition({1.0f, 2.0f, 3.0f});

    TransformExtension::SetPosition(t, 5.0f, TransformCoordinate::Y, Space::Self);
    EXPECT_TRUE(t.LocalPosition().ExactlyEquals({1.0f, 5.0f, 3.0f}));
    TransformExtension::ChangePosition(t, 2.0f, TransformCoordinate::Z, Space::Self);
    EXPECT_TRUE(t.LocalPosition().ExactlyEquals({1.0f, 5.0f, 5.0f}));
    // World x 20 under a parent at 10 means local x 10.
    TransformExtension::SetPosition(t, 20.0f, TransformCoordinate::X, Space::World);
    EXPECT_TRUE(t.LocalPosition().ExactlyEquals({10.0f, 5.0f, 5.0f}));
    // World x goes from 20 to 19, which leaves local x at 9.
    TransformExtension::ChangePosition(t, -1.0f, TransformCoordinate::X, Space::World);
    EXPECT_TRUE(t.Position().ExactlyEquals({19.0f, 5.0f, 5.0f}));

    // Out-of-range values change nothing.
    TransformExtension::SetPosition(t, 0.0f, static_cast<TransformCoordinate>(3), Space::Self);
    TransformExtension::SetPosition(t, 0.0f, TransformCoordinate::X, static_cast<Space>(2));
    // Had the call with the unknown space gone through, x would have become 0 in one space or the
    // other.
    EXPECT_TRUE(t.LocalPosition().ExactlyEquals({9.0f, 5.0f, 5.0f}));
}

// Holds a bounds value, two kinds of link and a list of links, so one JSON text covers them both
// as plain fields and as list elements.
struct Stored {
    MinMax Height;
    BundleRelativeLink Template;
    ResourceLink Icon;
    std::vector<TransformChildLink> Parts;
    static void Describe(Engine::TypeBuilder<Stored>& t) {
        t.Field("Height", &Stored::Height);
        t.Field("Template", &Stored::Template);
        t.Field("Icon", &Stored::Icon);
        t.Field("Parts", &Stored::Parts);
    }
};

TEST(StoredLinkTest, LinksAndBoundsReadAndWriteTheirStoredFields) {
    Engine::TypeRegistry registry;
    // Comes before Stored is registered, because Stored has fields of these types.
    RegisterUtilsTypes(registry);
    const Engine::TypeInfo& type = registry.Register<Stored>("Game", "Game.Tests.Stored");
    Stored stored;
    const auto problems = Engine::JsonApplyText(
        R"({"Height": {"Min": 1.5, "Max": 4}, "Template": {"_value": "tracks/Block"},
            "Icon": {"_value": "icons/car"}, "Parts": [{"_value": "Body/Wheel"}, {}]})",
        &stored, type);
    EXPECT_TRUE(problems.empty()) << Engine::JsonProblemsText(problems);
    EXPECT_EQ(stored.Height, MinMax(1.5f, 4.0f));
    EXPECT_FLOAT_EQ(stored.Height.Delta(), 2.5f);
    EXPECT_EQ(stored.Template.Value(), "tracks/Block");
    EXPECT_EQ(stored.Icon.Value(), "icons/car");
    // The empty object in the JSON still counts as an element, and its missing "_value" is no
    // problem to report.
    ASSERT_EQ(stored.Parts.size(), 2u);
    EXPECT_EQ(stored.Parts[0].Value(), "Body/Wheel");
    EXPECT_EQ(stored.Parts[1].Value(), "");
    // A link is written back as an object with a "_value" key, the same shape it was read from,
    // and not as a bare string.
    EXPECT_EQ(Engine::JsonWrite(&stored, type)["Template"].dump(), R"({"_value":"tracks/Block"})");
}

TEST(ESUpDownHelperTest, PressAndReleaseCallTheRegisteredHandlersAndSkipMissingOnes) {
    Engine::Player player;
    auto& relay = Engine::SceneObject::Create("Button").AddComponent<ESUpDownHelper>();
    Engine::PointerEventData event;
    relay.OnPointerDown(event); // nothing registered yet
    relay.OnPointerUp(event);

    std::vector<std::string> calls;
    // No release handler is given, so the release below adds nothing to the calls.
    relay.RegisterHandlers([&calls] { calls.push_back("down"); }, nullptr);
    relay.OnPointerDown(event);
    relay.OnPointerUp(event);
    relay.RegisterHandlers([&calls] { calls.push_back("down"); },
                           [&calls] { calls.push_back("up"); });
    // Called through the interface to check that the relay can be reached as a plain pointer-up
    // handler.
    Engine::IPointerUpHandler& up = relay;
    up.OnPointerUp(event);
    EXPECT_EQ(calls, (std::vector<std::string>{"down", "up"}));
}

} // namespace
} // namespace Quelmar
