/*
 * Edits logic graphs held in memory and checks what their storages contain afterwards. The
 * component, link and group storages keep records in an Items vector, add calls return a reference
 * to the new record, and later calls find a record by its id text. Overloads decide what an edit
 * changes: the type and number of arguments pick the field, and colours end up as hex text. Single
 * records are removed by an edit whose argument is empty or left out. The tests copy ids into
 * strings before adding more records, because a growing vector can move its elements.
 */
#include "runtime/Logic/Storage/LogicStorage.h"

#include <cmath>

#include <gtest/gtest.h>

namespace Quelmar::Core {
namespace {

using ComponentData = LogicStorage::ComponentsStorage::ComponentData;
using LinkData = LogicStorage::LinksStorage::LinkData;

TEST(QueleColor, StoresEachChannelAsTwoUpperCaseHexDigitsRoundedAndClamped) {
    struct Case {
        QueleColor color;
        const char* text;
    };
    // Each channel is multiplied by 255 and rounded: 0.5 gives 127.5 and becomes 80, 0.0019 gives
    // 0.48 and becomes 00, 0.0021 gives 0.54 and becomes 01, 0.998 gives 254.49 and becomes FE.
    // Values outside 0 to 1 are clamped, infinity included, and NAN must come out as 00.
    const Case cases[] = {
        {{1.0f, 0.5f, 0.0f, 1.0f}, "#FF8000FF"},
        {{0.0f, 0.0f, 0.0f, 0.0f}, "#00000000"},
        {{-1.0f, 2.0f, NAN, 0.2f}, "#00FF0033"},
        {{0.0019f, 0.0021f, 0.998f, INFINITY}, "#0001FEFF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.color.ToHexText(), c.text);
    }
}

TEST(ComponentsStorage, AddComponentAppendsAComponentWithAnEmptyColour) {
    LogicStorage::ComponentsStorage components;
    ComponentData& added = components.AddComponent("Quelmar", "Quelmar.A", {1.0f, 2.0f}, "{}");
    // The stored colour is empty text here, whereas a ComponentData built directly starts with no
    // colour at all. The two states compare as different.
    EXPECT_EQ(added.Color, "");
    EXPECT_EQ(added.Assembly, "Quelmar");
    EXPECT_EQ(added.Type, "Quelmar.A");
    EXPECT_EQ(added.Position, (QueleVector2{1.0f, 2.0f}));
    EXPECT_EQ(added.JsonData, "{}");
    ASSERT_EQ(components.Items.size(), 1u);
    EXPECT_EQ(components.GetComponent(added.Id()), &components.Items[0]);
}

// Runs the edit overloads against a storage in which two items share an id, so that the untouched
// duplicate serves as the baseline for the expected result.
TEST(ComponentsStorage, ModifyOperationsChangeTheFirstComponentWithTheId) {
    LogicStorage::ComponentsStorage components;
    std::string id = components.AddComponent("Quelmar", "Quelmar.A", {}, "{}").Id();
    components.Items.push_back(components.Items[0]); // a second item with the same id
    std::string other = components.AddComponent("Quelmar", "Quelmar.B", {}, "{}").Id();

    components.ModiftyComponent(id, R"({"x":1})");
    components.ModiftyComponentByLogic(id, QueleVector2{3.0f, 4.0f});
    components.ModiftyComponentByLogic(id, QueleColor{1.0f, 0.5f, 0.0f, 1.0f});
    // A string literal converts to bool more readily than to std::string, so this call also checks
    // that a literal reaches the text overload. With true the text becomes the InstanceName; with
    // false, in the next call, it becomes the Comment.
    components.ModiftyComponentByLogic(id, "Name", true);
    components.ModiftyComponentByLogic(id, std::string("Note"), false);
    // With two bools the second picks which collapse flag is written; the two calls together set
    // both CollapseIOPoints and CollapseParameter.
    components.ModiftyComponentByLogic(id, true, true);
    components.ModiftyComponentByLogic(id, true, false);
    components.ModiftyComponentByLogic(id, true);
    components.ModiftyComponentGroup(id, "group");
    components.ModifyComponentActive(id, false);

    // The duplicate still has the values from before the edits, so copying it and changing the
    // edited fields gives the full expected record. Comparing whole records also catches an edit
    // that touches a field it should leave alone.
    ComponentData expected = components.Items[1];
    expected.JsonData = R"({"x":1})";
    expected.Position = {3.0f, 4.0f};
    expected.Color = "#FF8000FF";
    expected.InstanceName = "Name";
    expected.Comment = "Note";
    expected.CollapseIOPoints = true;
    expected.CollapseParameter = true;
    expected.InversionPoint = true;
    expected.InternalInversionState = true;
    expected.Group = "group";
    expected.IsActive = false;
    EXPECT_EQ(components.Items[0], expected);
    EXPECT_NE(components.Items[1], expected);

    // Turning the inversion off clears InversionPoint but leaves InternalInversionState true, so
    // the two flags are not a mirrored pair.
    components.ModiftyComponentByLogic(id, false);
    EXPECT_FALSE(components.Items[0].InversionPoint);
    EXPECT_TRUE(components.Items[0].InternalInversionState);
    EXPECT_EQ(components.Items[2].JsonData, "{}");
    EXPECT_EQ(components.Items[2].Id(), other);
}

TEST(ComponentsStorage, ModiftyComponentWithAnEmptyJsonTextRemovesTheComponent) {
    LogicStorage::ComponentsStorage components;
    std::string first = components.AddComponent("Quelmar", "Quelmar.A", {}, "{}").Id();
    std::string second = components.AddComponent("Quelmar", "Quelmar.B", {}, "{}").Id();
    // An empty text with an unknown id must remove nothing, so the lookup has to succeed before
    // anything is erased.
    components.ModiftyComponent("no such id", "");
    EXPECT_EQ(components.Items.size(), 2u);
    components.ModiftyComponent(first, "");
    ASSERT_EQ(components.Items.size(), 1u);
    EXPECT_EQ(components.Items[0].Id(), second);
    EXPECT_EQ(components.GetComponent(first), nullptr);
}

TEST(ComponentsStorage, GetComponentsFindsEveryComponentOfTheClass) {
    LogicStorage::ComponentsStorage components;
    components.AddComponent("Quelmar", "Quelmar.A", {}, "{}");
    components.AddComponent("Quelmar", "Quelmar.B", {}, "{}");
    components.AddComponent("Quelmar", "Quelmar.A", {}, "{}");
    // The result holds pointers into Items in storage order, not copies, so adding or removing
    // components can leave them dangling. The type name is compared with case, as the lower-case
    // query at the end shows.
    auto found = components.GetComponents("Quelmar.A");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], &components.Items[0]);
    EXPECT_EQ(found[1], &components.Items[2]);
    EXPECT_TRUE(components.GetComponents("quelmar.a").empty());
}

// The number of arguments selects the kind of link: four give a link between two pins, three give
// a variable link whose last argument goes to variableName. The first link is checked before the
// second is added, because its reference may not survive the growth of Items.
TEST(LinksStorage, AddLinkMakesPointAndVariableLinks) {
    LogicStorage::LinksStorage links;
    LinkData& point = links.AddLink("a", "b", "Out", "In");
    EXPECT_FALSE(point.IsVariable);
    EXPECT_EQ(point.Color, "");
    EXPECT_EQ(point.OutputPoint, "Out");
    EXPECT_EQ(point.InputPoint, "In");
    EXPECT_EQ(point.CallOrder, -1);
    LinkData& variable = links.AddLink("a", "c", "Target");
    EXPECT_TRUE(variable.IsVariable);
    EXPECT_EQ(variable.variableName, "Target");
    EXPECT_EQ(variable.TargetComponent, "c");
}

TEST(LinksStorage, ModifyLinkRewritesOrRemovesTheLink) {
    LogicStorage::LinksStorage links;
    std::string point = links.AddLink("a", "b", "Out", "In").Id();
    std::string variable = links.AddLink("a", "c", "Field").Id();

    // The same argument rule applies when editing, so a link can change kind while keeping its id:
    // the variable link becomes a pin link here, and the pin link becomes a variable link below.
    links.ModifyLink(variable, "x", "y", "Other", "Pin");
    EXPECT_FALSE(links.GetLink(variable)->IsVariable);
    EXPECT_EQ(links.GetLink(variable)->OutputPoint, "Other");
    links.ModifyLink(point, "d", "e", "Field");
    EXPECT_TRUE(links.GetLink(point)->IsVariable);
    EXPECT_EQ(links.GetLink(point)->SourceComponent, "d");
    EXPECT_EQ(links.GetLink(point)->variableName, "Field");

    // One way of calling ModifyLink that must delete the link. The lambdas capture nothing, so
    // they convert to plain function pointers.
    struct Removal {
        const char* name;
        void (*modify)(LogicStorage::LinksStorage&, const std::string&);
    };
    const Removal removals[] = {
        {"empty input pin",
         [](auto& l, const std::string& id) { l.ModifyLink(id, "a", "b", "Out", ""); }},
        {"empty output pin",
         [](auto& l, const std::string& id) { l.ModifyLink(id, "a", "b", "", "In"); }},
        {"empty source",
         [](auto& l, const std::string& id) { l.ModifyLink(id, "", "b", "Field"); }},
        {"empty target",
         [](auto& l, const std::string& id) { l.ModifyLink(id, "a", "", "Field"); }},
    };
    for (const Removal& removal : removals) {
        SCOPED_TRACE(removal.name);
        LogicStorage::LinksStorage some;
        std::string id = some.AddLink("a", "b", "Out", "In").Id();
        // The second link differs from the first in its input pin alone. Finding "Again"
        // afterwards proves that the link was removed by id and not by its ends.
        some.AddLink("a", "b", "Out", "Again");
        removal.modify(some, id);
        ASSERT_EQ(some.Items.size(), 1u);
        EXPECT_EQ(some.Items[0].InputPoint, "Again");
    }
}

TEST(LinksStorage, ModifyLinkByLogicSetsOrderStateAndColour) {
    LogicStorage::LinksStorage links;
    std::string id = links.AddLink("a", "b", "Out", "In").Id();
    // An int sets the call order, a bool the active state and a colour the hex text, so the
    // argument's type must be exact: passing 0 instead of false would change the order.
    links.ModifyLinkByLogic(id, 12);
    links.ModifyLinkByLogic(id, false);
    links.ModifyLinkByLogic(id, QueleColor{0.0f, 0.0f, 1.0f, 1.0f});
    EXPECT_EQ(links.Items[0].CallOrder, 12);
    EXPECT_FALSE(links.Items[0].IsActive);
    EXPECT_EQ(links.Items[0].Color, "#0000FFFF");
}

TEST(LinksStorage, QueriesAndRemovalFollowSourcesTargetsAndPins) {
    LogicStorage::LinksStorage links;
    // By index: 0, 1, 2 and 5 are pin links, 3 and 4 are variable links, and 5 is the one link
    // that does not touch "a".
    links.AddLink("a", "b", "Out", "In");
    links.AddLink("a", "c", "Done", "In");
    links.AddLink("b", "a", "Out", "In");
    links.AddLink("a", "v", "Field");
    links.AddLink("c", "a", "Field");
    std::string kept = links.AddLink("b", "c", "Out", "In").Id();
    // Turns indexes into addresses within Items, so the queries are checked for returning the
    // stored links themselves and their order.
    auto at = [&](std::initializer_list<int> indexes) {
        std::vector<LinkData*> pointers;
        for (int i : indexes) {
            pointers.push_back(&links.Items[static_cast<std::size_t>(i)]);
        }
        return pointers;
    };

    // Without arguments the query leaves variable links out. With a component it returns both
    // kinds, whether the component is source or target. Adding a pin narrows it to links leaving
    // that component: link 2 also uses "Out", but its source is "b".
    EXPECT_EQ(links.GetLinks(), at({0, 1, 2, 5}));
    EXPECT_EQ(links.GetLinks("a"), at({0, 1, 2, 3, 4}));
    EXPECT_EQ(links.GetLinks("a", "Out"), at({0}));
    // Link 4 is a variable link too, but "a" is its target, so it does not count.
    EXPECT_EQ(links.GetVariableLinks("a"), at({3}));

    links.RemoveLinksByComponent("a");
    ASSERT_EQ(links.Items.size(), 1u);
    EXPECT_EQ(links.Items[0].Id(), kept);
}

TEST(GroupsStorage, AddsModifiesAndRemovesGroups) {
    LogicStorage::GroupsStorage groups;
    std::string id = groups.AddGroup("Flow").Id();
    std::string other = groups.AddGroup("Other").Id();
    groups.ModifyGroup(id, "Renamed");
    groups.ModifyGroup(id, false);
    groups.ModifyGroup(id, QueleColor{0.0f, 1.0f, 0.0f, 1.0f});
    EXPECT_EQ(groups.GetGroup(id)->Name, "Renamed");
    EXPECT_FALSE(groups.GetGroup(id)->State);
    EXPECT_EQ(groups.GetGroup(id)->Color, "#00FF00FF");
    EXPECT_EQ(groups.GetGroup(other)->Name, "Other");
    // An id with no further argument deletes the group. An unknown id, tried below, leaves the
    // list as it was.
    groups.ModifyGroup(id);
    ASSERT_EQ(groups.Items.size(), 1u);
    EXPECT_EQ(groups.Items[0].Id(), other);
    groups.ModifyGroup("no such id");
    EXPECT_EQ(groups.Items.size(), 1u);
}

} // namespace
} // namespace Quelmar::Core
