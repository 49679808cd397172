/*
 * Exercises reading JSON into described C++ objects and writing them back. The sample types list
 * their fields through Describe, a fixture registers them, and the apply functions match JSON
 * members against that description, either from a text or from an already parsed tree. Values that
 * do not fit are collected as problems with a path and a message, while malformed text throws
 * JsonError. Several tests write objects back with JsonWrite to compare them whole. References to
 * objects are read through a resolver that turns names into objects, and a writer can replace the
 * form in which they are written.
 */
#include "engine/json/JsonApply.h"

#include "engine/describe/TypeBuilder.h"
#include "engine/json/JsonParse.h"
#include "engine/json/JsonReferenceWriter.h"
#include "engine/json/JsonWrite.h"
#include "engine/object/Object.h"
#include "engine/reflect/ValueContainers.h"
#include "tests/support/NameResolver.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Travels through JSON as its number: 2 reads as C, while the text "C" is refused as not an
// integer.
enum class Mode : std::int32_t { A = 0, B = 1, C = 2 };

// The alpha default of 1 matters: JSON that gives only r, g and b must leave it at 1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    bool operator==(const Color&) const = default;
    static void Describe(TypeBuilder<Color>& t) {
        t.SetKind(TypeKind::Struct);
        t.Field("r", &Color::r);
        t.Field("g", &Color::g);
        t.Field("b", &Color::b);
        t.Field("a", &Color::a);
    }
};

// Label has a visible default, which shows that a new list element starts from the defaults of its
// type before its JSON members are applied.
struct Inner {
    int Count = 0;
    std::string Label = "inner";
    static void Describe(TypeBuilder<Inner>& t) {
        t.Field("Count", &Inner::Count);
        t.Field("Label", &Inner::Label);
    }
};

// A run-time member whose type is not registered, like an output point.
struct Pin {
    int wired = 0;
};

// Its one field is read as if it belonged to the derived record, and is written ahead of the
// derived record's own fields.
struct SettingsBase {
    int BaseValue = 1;
    static void Describe(TypeBuilder<SettingsBase>& t) {
        t.Field("BaseValue", &SettingsBase::BaseValue);
    }
};

// Several defaults are not zero (Count 3, Speed 1.5, Numbers {9}), which lets a test tell a field
// that was left alone from one that was reset.
struct Settings : SettingsBase {
    bool Enabled = false;
    int Count = 3;
    float Speed = 1.5f;
    std::string Title = "t";
    Mode Kind = Mode::A;
    Inner Nested;
    std::vector<int> Numbers{9};
    std::vector<Inner> Items;
    Color Tint;
    std::int64_t Big = 0;
    std::uint64_t UBig = 0;
    std::int8_t Small = 0;
    int Transient = 0;
    Pin Out;

    // The private fields are readable only through these two getters, which the tests use to see
    // whether JSON reached them.
    int Stored() const { return _stored; }
    int Runtime() const { return _runtime; }

    // The order of these calls is the order of the written keys. The test on writing spells out
    // that list, so a field added or moved here must be added or moved there too.
    static void Describe(TypeBuilder<Settings>& t) {
        t.Base<SettingsBase>();
        t.Field("Enabled", &Settings::Enabled);
        t.Field("Count", &Settings::Count);
        t.Field("Speed", &Settings::Speed);
        t.Field("Title", &Settings::Title);
        t.Field("Kind", &Settings::Kind);
        t.Field("Nested", &Settings::Nested);
        t.Field("Numbers", &Settings::Numbers);
        t.Field("Items", &Settings::Items);
        t.Field("Tint", &Settings::Tint);
        t.Field("Big", &Settings::Big);
        t.Field("UBig", &Settings::UBig);
        t.Field("Small", &Settings::Small);
        // A private field takes part in JSON only when marked with Serialize(); the next one is
        // described without it and is neither read nor written.
        t.Field("_stored", &Settings::_stored, MemberAccess::Private).Serialize();
        t.Field("_runtime", &Settings::_runtime, MemberAccess::Private);
        // The opposite case: a public field would take part by default, and this mark takes it
        // out.
        t.Field("Transient", &Settings::Transient).NotSerialized();
        // Pin is never registered, so this field is ignored on reading and missing from the
        // written keys.
        t.Field("Out", &Settings::Out);
    }

private:
    int _stored = 0;
    int _runtime = 0;
};

// A shared array field, as the array variables hold.
struct Shelf {
    // Null and empty are different values here: JSON null reads as a null pointer, while [] reads
    // as an array with no elements.
    SharedArray<Inner> Boxes;
    static void Describe(TypeBuilder<Shelf>& t) { t.Field("Boxes", &Shelf::Boxes); }
};

// A record that holds a list of itself can nest as deep as its data does, which makes it the
// sample for the depth bound in both reading and writing.
struct Tree {
    std::vector<Tree> Children;
    static void Describe(TypeBuilder<Tree>& t) { t.Field("Children", &Tree::Children); }
};

// Has no description and is not registered. Its virtual destructor makes it polymorphic, so as the
// first base of Gadget it takes up room ahead of the described base.
class IThing {
public:
    virtual ~IThing() = default;
};

// Object is not named as a base in Describe, so the JSON of a gadget holds Power and Reach and
// nothing of Object itself.
class GadgetBase : public Object {
public:
    int Power = 0;
    static void Describe(TypeBuilder<GadgetBase>& t) { t.Field("Power", &GadgetBase::Power); }
};

// The interface first puts the described base at an offset inside the object.
class Gadget : public IThing, public GadgetBase {
public:
    float Reach = 0;
    static void Describe(TypeBuilder<Gadget>& t) {
        t.Base<GadgetBase>();
        t.Field("Reach", &Gadget::Reach);
    }
};

// References at the depths a scene object table has them: in lists, lists of lists and records.
struct Pair {
    // A reference that is a field of a record follows another rule than one that is a list
    // element: if it does not resolve, the enclosing list keeps its old content instead of gaining
    // a null.
    Ref<Object> Item;
    int Count = 0;
    static void Describe(TypeBuilder<Pair>& t) {
        t.Field("Item", &Pair::Item);
        t.Field("Count", &Pair::Count);
    }
};

struct Board {
    std::vector<Ref<Object>> Slots;
    // Narrower than Slots: a name that resolves to an object which is not a Gadget counts as
    // unresolved here.
    std::vector<Ref<Gadget>> Gadgets;
    std::vector<std::vector<Ref<Object>>> Rows;
    std::vector<Pair> Pairs;
    static void Describe(TypeBuilder<Board>& t) {
        t.Field("Slots", &Board::Slots);
        t.Field("Gadgets", &Board::Gadgets);
        t.Field("Rows", &Board::Rows);
        t.Field("Pairs", &Board::Pairs);
    }
};

// Fields fixed at construction, as a bus message has them.
struct Notice {
    // Const members can be described like the others. They can be read and written out, but the
    // description marks them read-only and values from JSON are not stored into them.
    const int Id = 7;
    const std::string Text = "hello";
    int Seen = 0;
    static void Describe(TypeBuilder<Notice>& t) {
        t.Field("Id", &Notice::Id);
        t.Field("Text", &Notice::Text);
        t.Field("Seen", &Notice::Seen);
    }
};

// Registers the sample types above except Pin and IThing. The test framework builds a new fixture
// for each test, so no registration carries over from one test to another.
class JsonTest : public ::testing::Test {
protected:
    JsonTest() {
        registry.Register<Mode>("Test", "Test.Mode", nullptr);
        registry.Register<Color>("Test", "Test.Color");
        registry.Register<Inner>("Test", "Test.Inner");
        registry.Register<SettingsBase>("Test", "Test.SettingsBase");
        registry.Register<Settings>("Test", "Test.Settings");
        registry.Register<Tree>("Test", "Test.Tree");
        registry.Register<Shelf>("Test", "Test.Shelf");
        registry.Register<GadgetBase>("Test", "Test.GadgetBase");
        registry.Register<Gadget>("Test", "Test.Gadget");
        registry.Register<Pair>("Test", "Test.Pair");
        registry.Register<Board>("Test", "Test.Board");
        registry.Register<Notice>("Test", "Test.Notice");
    }

    // Dereferences the lookup without a check, so Settings has to be registered before this is
    // called.
    std::vector<JsonProblem> Apply(std::string_view text, Settings& settings) {
        return JsonApplyText(text, &settings, *registry.Find<Settings>());
    }

    TypeRegistry registry;
};

TEST_F(JsonTest, EachFieldKindIsApplied) {
    struct Case {
        const char* json;
        std::function<void(const Settings&)> check;
    };
    // The integer cases sit on exact limits. 9007199254740993 is 2^53 + 1, which a double cannot
    // hold, so it survives only if integers are never passed through floating point. The other two
    // are the lowest signed and the highest unsigned 64-bit values.
    const Case cases[] = {
        {R"({"Enabled": true})", [](const Settings& s) { EXPECT_TRUE(s.Enabled); }},
        {R"({"Count": -42})", [](const Settings& s) { EXPECT_EQ(s.Count, -42); }},
        {R"({"Speed": 0.25})", [](const Settings& s) { EXPECT_EQ(s.Speed, 0.25f); }},
        {R"({"Speed": 2})", [](const Settings& s) { EXPECT_EQ(s.Speed, 2.0f); }},
        {R"({"Title": "Привет"})", [](const Settings& s) { EXPECT_EQ(s.Title, "Привет"); }},
        {R"({"Kind": 2})", [](const Settings& s) { EXPECT_EQ(s.Kind, Mode::C); }},
        {R"({"Nested": {"Count": 5}})",
         [](const Settings& s) {
             EXPECT_EQ(s.Nested.Count, 5);
             // The key is missing in the nested object, so the label keeps its value: a nested
             // record is updated in place, not rebuilt.
             EXPECT_EQ(s.Nested.Label, "inner");
         }},
        {R"({"Numbers": [1, 2, 3]})",
         [](const Settings& s) {
             // The list started as {9}; the JSON array replaces it and does not append to it.
             EXPECT_EQ(s.Numbers, (std::vector<int>{1, 2, 3}));
         }},
        {R"({"Numbers": []})", [](const Settings& s) { EXPECT_TRUE(s.Numbers.empty()); }},
        {R"({"Items": [{"Count": 1}, {"Label": "x"}]})",
         [](const Settings& s) {
             ASSERT_EQ(s.Items.size(), 2u);
             EXPECT_EQ(s.Items[0].Count, 1);
             EXPECT_EQ(s.Items[0].Label, "inner");
             EXPECT_EQ(s.Items[1].Label, "x");
         }},
        {R"({"Tint": {"r": 1, "g": 0.5, "b": 0}})",
         [](const Settings& s) {
             EXPECT_EQ(s.Tint, (Color{1, 0.5f, 0, 1}));
         }},
        {R"({"BaseValue": 9})", [](const Settings& s) { EXPECT_EQ(s.BaseValue, 9); }},
        {R"({"_stored": 4})", [](const Settings& s) { EXPECT_EQ(s.Stored(), 4); }},
        {R"({"Big": 9007199254740993})",
         [](const Settings& s) { EXPECT_EQ(s.Big, 9007199254740993LL); }},
        {R"({"Big": -9223372036854775808})",
         [](const Settings& s) { EXPECT_EQ(s.Big, std::numeric_limits<std::int64_t>::min()); }},
        {R"({"UBig": 18446744073709551615})",
         [](const Settings& s) { EXPECT_EQ(s.UBig, std::numeric_limits<std::uint64_t>::max()); }},
        {R"({"Count": 7})",
         [](const Settings& s) {
             // Fields without a key keep their values.
             EXPECT_EQ(s.Title, "t");
             EXPECT_EQ(s.Speed, 1.5f);
             EXPECT_EQ(s.Numbers, std::vector<int>{9});
         }},
        {R"({"Nope": 1, "Count": 2, "_runtime": 5, "Transient": 5, "Out": {"wired": 1}})",
         [](const Settings& s) {
             // Unknown keys and non-serialized fields are ignored alike.
             EXPECT_EQ(s.Count, 2);
             EXPECT_EQ(s.Runtime(), 0);
             EXPECT_EQ(s.Transient, 0);
             EXPECT_EQ(s.Out.wired, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Settings settings;
        std::vector<JsonProblem> problems = Apply(c.json, settings);
        // This also holds for the last case: unknown keys and skipped fields are passed over
        // without a problem.
        EXPECT_TRUE(problems.empty()) << JsonProblemsText(problems);
        c.check(settings);
    }
}

TEST_F(JsonTest, AValueOfTheWrongKindLeavesItsFieldAndIsReported) {
    struct Case {
        const char* json;
        const char* path;
        const char* message;
    };
    // The range cases go past what the target can hold: 3000000000 is above the 32-bit maximum
    // 2147483647, -129 is one below the 8-bit minimum, and 1e300 fits a double but not a float.
    // Paths join members with dots and elements with brackets, and a wrong root has an empty path.
    const Case cases[] = {
        {R"({"Count": "many"})", "Count", "expected an integer"},
        {R"({"Count": 1.5})", "Count", "expected an integer"},
        {R"({"Count": 3000000000})", "Count", "out of range"},
        {R"({"Small": -129})", "Small", "out of range"},
        {R"({"UBig": -1})", "UBig", "out of range"},
        {R"({"Enabled": 1})", "Enabled", "expected a boolean"},
        {R"({"Speed": "fast"})", "Speed", "expected a number"},
        {R"({"Speed": 1e300})", "Speed", "out of range"},
        {R"({"Title": null})", "Title", "expected a string"},
        {R"({"Kind": "C"})", "Kind", "expected an integer"},
        {R"({"Nested": 3})", "Nested", "expected an object"},
        {R"({"Nested": {"Count": true}})", "Nested.Count", "expected an integer"},
        {R"({"Numbers": {"0": 1}})", "Numbers", "expected an array"},
        {R"({"Numbers": [1, "x", 3]})", "Numbers[1]", "expected an integer"},
        {R"({"Items": [{"Count": 1}, {"Count": "x"}]})", "Items[1].Count", "expected an integer"},
        {R"({"Tint": {"r": "red"}})", "Tint.r", "expected a number"},
        {R"([1, 2])", "", "expected an object"},
    };
    const Settings defaults;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Settings settings;
        std::vector<JsonProblem> problems = Apply(c.json, settings);
        // One bad element gives one problem and refuses its whole list: for [1, "x", 3] the list
        // keeps {9}, and neither 1 nor 3 is stored.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].Path, c.path);
        EXPECT_EQ(problems[0].Message, c.message);
        // Nothing of the case applied: the whole object still writes as the defaults do.
        EXPECT_EQ(JsonWrite(settings, registry), JsonWrite(defaults, registry));
    }
}

TEST_F(JsonTest, OtherFieldsStillApplyBesideAProblem) {
    Settings settings;
    std::vector<JsonProblem> problems = Apply(
        R"({"Count": "x", "Nested": {"Count": [], "Label": "kept"}, "Enabled": true})", settings);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].Path, "Count");
    EXPECT_EQ(problems[1].Path, "Nested.Count");
    EXPECT_EQ(settings.Count, 3);
    // A nested record is applied field by field, so its label is stored although the count beside
    // it was refused. Lists differ: they change only as a whole.
    EXPECT_EQ(settings.Nested.Label, "kept");
    EXPECT_TRUE(settings.Enabled);
    // Problems are joined by line breaks, with none after the last.
    EXPECT_EQ(JsonProblemsText(problems),
              "Count: expected an integer\nNested.Count: expected an integer");
}

// Texts are read member by member, without a tree of the whole object; the result and the
// problems must be those of applying the parsed tree.
TEST_F(JsonTest, ApplyingATextEqualsApplyingItsParsedTree) {
    // Only agreement between the two routes is demanded, not a particular result, so a text may be
    // valid, partly refused or of the wrong root kind. The numbers probe the edges of a direct
    // reader: 18 and 19 digits, the signed 64-bit maximum, and a 21-digit integer beyond any
    // 64-bit type. All texts must be well formed, since an exception would end the test.
    const char* texts[] = {
        R"({"Count": 4, "Count": 7})",
        R"({"Unknown": {"Count": [1, {"x": [2, 3]}]}, "Count": 5})",
        R"({"Nested": {"Count": 2, "Label": "n", "Label": "m"}, "Items": [{"Count": 1}, {}]})",
        R"({"Numbers": [[1], 2], "Speed": "fast", "BaseValue": 8})",
        R"({"Tint": {"r": 0.5}, "Numbers": [], "Title": null})",
        R"([1, 2])",
        R"("text")",
        R"({})",
        // Flat records, read straight from their characters, and their near relatives that are
        // left to the parser: each must read as the parsed tree does.
        R"({"Count": -0, "Big": -123456789012345678, "UBig": 123456789012345678, "Small": 5})",
        R"({"Speed": -1.25e-3, "Enabled": false, "Title": "plain text", "Kind": 1})",
        " \t\r\n{ \"Count\" : 0 , \"Speed\":1E2 ,\"Nope\":\"x\",\"Other\":null,\"M\":true } \n",
        R"({"Big": 9223372036854775807, "UBig": 1234567890123456789, "Small": -1000000000000000000})",
        R"({"Count": 123456789012345678901, "Speed": 0.1})",
        R"({"Title": "esc\"aped \u00e9", "Count": 2})",
        R"({"Title": "Привет", "Count": 2})",
        R"({"Speed": 1e-400, "Count": 5, "Count": "x"})",
        R"({"Enabled": null, "Count": true, "Speed": 3.4e39, "UBig": -5})",
        R"({"": 1, "Count": 6})",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Settings fromText;
        Settings fromTree;
        const std::vector<JsonProblem> textProblems = Apply(text, fromText);
        const std::vector<JsonProblem> treeProblems =
            JsonApply(JsonParse(text), &fromTree, *registry.Find<Settings>());
        // Must stop the test on a mismatch, because the loop below uses one index for both lists.
        ASSERT_EQ(textProblems.size(), treeProblems.size());
        for (std::size_t i = 0; i < textProblems.size(); ++i) {
            EXPECT_EQ(textProblems[i].Path, treeProblems[i].Path);
            EXPECT_EQ(textProblems[i].Message, treeProblems[i].Message);
        }
        EXPECT_EQ(fromText.Count, fromTree.Count);
        EXPECT_EQ(fromText.BaseValue, fromTree.BaseValue);
        EXPECT_EQ(fromText.Nested.Count, fromTree.Nested.Count);
        EXPECT_EQ(fromText.Nested.Label, fromTree.Nested.Label);
        EXPECT_EQ(fromText.Items.size(), fromTree.Items.size());
        EXPECT_EQ(fromText.Numbers, fromTree.Numbers);
        EXPECT_EQ(fromText.Speed, fromTree.Speed);
        EXPECT_EQ(fromText.Title, fromTree.Title);
        EXPECT_EQ(fromText.Tint, fromTree.Tint);
        // The checks above name the field that differs; this one covers the rest, such as Big,
        // UBig and Small.
        EXPECT_EQ(JsonWrite(fromText, registry), JsonWrite(fromTree, registry));
    }
}

TEST_F(JsonTest, MalformedTextIsAnError) {
    Settings settings;
    // Most entries break the grammar. Two are about content: the byte 0xff is not valid UTF-8, and
    // 1e400 is a well-formed number too large for a double. Compare 1e300, which a double holds,
    // so it is only a problem of the float field.
    for (const char* text : {"",
                             "{",
                             R"({"Count": })",
                             R"({"Count": 1,})",
                             "{'Count': 1}",
                             "{\"Title\": \"\xff\"}",
                             R"({"Count": 01})",
                             R"({"Count": -})",
                             R"({"Count": +1})",
                             R"({"Speed": 1.})",
                             R"({"Speed": 1e})",
                             R"({"Speed": 1e400})",
                             R"({"Count": 1} x)",
                             R"({"Count": 1}{})",
                             R"({"Enabled": tru})",
                             R"({"Enabled": truex})",
                             "{\"Title\": \"a\tb\"}",
                             R"({"Count" 1})",
                             R"({"Count": 1 "Speed": 2})",
                             R"({"Title": "open})",
                             R"({,})"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Apply(text, settings), JsonError);
    }
    // The same object went through all the texts, and some carry a valid count of 1 before the
    // error, as in {"Count": 1} x. It must still hold the default 3, so a failed text leaves no
    // count behind.
    EXPECT_EQ(settings.Count, 3);
}

TEST_F(JsonTest, DeepNestingIsRefusedWithoutExhaustingTheStack) {
    // A reader that called itself once per bracket could run out of stack at 200000 levels, so the
    // depth has to be refused before it gets there.
    std::string deep(200000, '[');
    deep += std::string(200000, ']');
    EXPECT_THROW(JsonParse(deep), JsonError);

    // The bound is inclusive: exactly JsonMaxDepth levels parse, and the one bracket added below
    // is refused.
    std::string shallow = std::string(JsonMaxDepth, '[') + std::string(JsonMaxDepth, ']');
    EXPECT_NO_THROW(JsonParse(shallow));
    std::string tooDeep = "[" + shallow + "]";
    EXPECT_THROW(JsonParse(tooDeep), JsonError);
    // Brackets inside strings, escaped quotes included, are text, not nesting.
    std::string bracketsInText = "[\"" + std::string(100, '[') + "\\\"{\"]";
    EXPECT_NO_THROW(JsonParse(bracketsInText));

    // A self-nesting record built in memory past the bound is reported, not followed.
    nlohmann::ordered_json tree = nlohmann::ordered_json::object();
    // Each turn wraps the tree in an object holding a one-element array. Built this way it never
    // passes through JsonParse, so the apply step needs a depth check of its own.
    for (int i = 0; i < 100; ++i) {
        nlohmann::ordered_json parent = nlohmann::ordered_json::object();
        parent["Children"] = nlohmann::ordered_json::array({std::move(tree)});
        tree = std::move(parent);
    }
    Tree root;
    std::vector<JsonProblem> problems = JsonApply(tree, root, registry);
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems.back().Message, "nested deeper than 64 levels");
    // The refusal far down also refuses each list around it, so not even the first level of
    // children is stored.
    EXPECT_TRUE(root.Children.empty());
}

TEST_F(JsonTest, WritingListsSerializedFieldsBaseFirstInDeclarationOrder) {
    Settings settings;
    settings.Big = 9007199254740993LL;
    settings.Speed = 0.1f;
    settings.Items.push_back(Inner{2, "two"});
    nlohmann::ordered_json json = JsonWrite(settings, registry);

    std::vector<std::string> keys;
    for (const auto& item : json.items()) {
        keys.push_back(item.key());
    }
    // _runtime, Transient and Out are missing from this list because they are not serialized.
    EXPECT_EQ(keys, (std::vector<std::string>{"BaseValue", "Enabled", "Count", "Speed", "Title",
                                              "Kind", "Nested", "Numbers", "Items", "Tint", "Big",
                                              "UBig", "Small", "_stored"}));
    std::string text = json.dump();
    EXPECT_NE(text.find(R"("Big":9007199254740993)"), std::string::npos) << text;
    // The float must be written in its short form. Widened to a double first, 0.1f would print as
    // 0.10000000149011612.
    EXPECT_NE(text.find(R"("Speed":0.1,)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("Items":[{"Count":2,"Label":"two"}])"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("Kind":0)"), std::string::npos) << text;

    Settings back;
    // Set away from the default so that reading back has to restore 3, which proves that fields
    // holding their default value are written too.
    back.Count = 100;
    EXPECT_TRUE(JsonApplyText(text, &back, *registry.Find<Settings>()).empty());
    EXPECT_EQ(back.Big, settings.Big);
    EXPECT_EQ(back.Speed, settings.Speed);
    EXPECT_EQ(back.Count, settings.Count);
    EXPECT_EQ(JsonWrite(back, registry), json);
}

TEST_F(JsonTest, WritingAnOverlyDeepRecordIsAnError) {
    Tree root;
    Tree* node = &root;
    for (int i = 0; i < 100; ++i) {
        node->Children.emplace_back();
        // The pointer stays valid because each list gets exactly one element and is not touched
        // again, so no later growth moves the node.
        node = &node->Children.back();
    }
    // Writing has no problem list to report into, so too much depth throws here, while the same
    // excess in reading becomes a problem.
    EXPECT_THROW(JsonWrite(root, registry), JsonError);
}

TEST_F(JsonTest, ASharedArrayIsReadIntoANewArrayOrNullAndABadOneKeepsTheOld) {
    const TypeInfo& type = *registry.Find<Shelf>();
    Shelf shelf;
    EXPECT_TRUE(JsonApplyText(R"({"Boxes": [{"Count": 1}, {"Count": 2}]})", &shelf, type).empty());
    ASSERT_NE(shelf.Boxes, nullptr);
    ASSERT_EQ(shelf.Boxes->size(), 2u);
    EXPECT_EQ((*shelf.Boxes)[1].Count, 2);
    EXPECT_EQ(JsonWrite(shelf, registry).dump(),
              R"({"Boxes":[{"Count":1,"Label":"inner"},{"Count":2,"Label":"inner"}]})");

    // A second owner of the first array. If reading filled the existing array in place, the change
    // would show through this pointer.
    const SharedArray<Inner> held = shelf.Boxes;
    EXPECT_TRUE(JsonApplyText(R"({"Boxes": []})", &shelf, type).empty());
    EXPECT_NE(shelf.Boxes, held);
    EXPECT_TRUE(shelf.Boxes->empty());
    EXPECT_EQ(held->size(), 2u); // the earlier array is untouched

    const SharedArray<Inner> empty = shelf.Boxes;
    // The first text has the wrong kind for the whole field, the second a bad value inside an
    // element. Both must leave the very same array in place, which the pointer comparison checks.
    for (const char* bad : {R"({"Boxes": {"Count": 1}})", R"({"Boxes": [{"Count": "x"}]})"}) {
        EXPECT_EQ(JsonApplyText(bad, &shelf, type).size(), 1u) << bad;
        EXPECT_EQ(shelf.Boxes, empty) << bad;
    }

    // Null is a proper value for a shared array and gives no problem, unlike null for a text field
    // such as Title.
    EXPECT_TRUE(JsonApplyText(R"({"Boxes": null})", &shelf, type).empty());
    EXPECT_EQ(shelf.Boxes, nullptr);
    EXPECT_EQ(JsonWrite(shelf, registry).dump(), R"({"Boxes":null})");
}

TEST_F(JsonTest, ComponentFieldsAreReachedThroughTheObjectsRegisteredType) {
    // The object is created and held as an Object, whose address need not be that of the Gadget
    // because of the interface base. FromObject turns the one into the other; handing over the
    // Object pointer itself could place the fields at wrong addresses.
    const TypeInfo& type = *registry.Find(typeid(Gadget));
    std::unique_ptr<Object> gadget = type.CreateObject();
    std::vector<JsonProblem> problems =
        JsonApplyText(R"({"Power": 12, "Reach": 2.5})", type.FromObject(gadget.get()), type);
    EXPECT_TRUE(problems.empty()) << JsonProblemsText(problems);
    auto& made = dynamic_cast<Gadget&>(*gadget);
    EXPECT_EQ(made.Power, 12);
    EXPECT_EQ(made.Reach, 2.5f);
    EXPECT_EQ(JsonWrite(made, registry).dump(), R"({"Power":12,"Reach":2.5})");
}

class JsonReferenceTest : public JsonTest {
protected:
    JsonReferenceTest() {
        a.SetName("a");
        b.SetName("b");
        gadget.SetName("g");
        // The keys are the names that the JSON uses, and the values point at the members of this
        // fixture. A name that is not listed, such as "missing", does not resolve.
        resolver.objects = {{"a", &a}, {"b", &b}, {"g", &gadget}};
        // Gives the record list an old value, so a refused change can be seen to leave it as it
        // was.
        board.Pairs = {Pair{Ref<Object>(&b), 1}};
    }

    Object a;
    Object b;
    Gadget gadget;
    TestSupport::NameResolver resolver;
    Board board;
};

TEST_F(JsonReferenceTest, AReferenceElementThatDoesNotResolveBecomesNullAndTheListStays) {
    struct Case {
        const char* json;
        const char* field;
        const char* expected; // the field written back, references as names
        std::vector<std::string> problemPaths;
    };
    // "missing" names no object, while "a" in Gadgets names one of the wrong type; both become
    // null in their place. The elements around them are still stored, so positions in the list do
    // not shift.
    const Case cases[] = {
        {R"({"Slots": ["a", "missing", "b"]})", "Slots", R"(["a",null,"b"])", {"Slots[1]"}},
        {R"({"Slots": ["missing", "missing"]})", "Slots", "[null,null]", {"Slots[0]", "Slots[1]"}},
        {R"({"Gadgets": ["a", "g"]})", "Gadgets", R"([null,"g"])", {"Gadgets[0]"}},
        {R"({"Rows": [["a"], ["b", "missing"]]})", "Rows", R"([["a"],["b",null]])", {"Rows[1][1]"}},
        // A reference that is a record's field, not an element, keeps today's rule: the list
        // of records changes only as a whole.
        {R"({"Pairs": [{"Item": "missing", "Count": 2}]})",
         "Pairs",
         R"([{"Item":"b","Count":1}])",
         {"Pairs[0].Item"}},
        {R"({"Pairs": [{"Item": "a", "Count": "x"}]})",
         "Pairs",
         R"([{"Item":"b","Count":1}])",
         {"Pairs[0].Count"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Works on a copy, so each case starts from the fixture's board and not from the result of
        // the case before.
        Board target = board;
        std::vector<JsonProblem> problems =
            JsonApply(JsonParse(c.json), &target, *registry.Find<Board>(), resolver);
        std::vector<std::string> paths;
        for (const JsonProblem& problem : problems) {
            paths.push_back(problem.Path);
        }
        EXPECT_EQ(paths, c.problemPaths) << JsonProblemsText(problems);
        EXPECT_EQ(JsonWrite(target, registry)[c.field].dump(), c.expected);
    }
}

// Having no resolver is not the same as a name that fails to resolve: the element does not become
// null, and the list keeps its old reference to b.
TEST_F(JsonReferenceTest, WithoutAResolverAReferenceListIsRefusedAsAWhole) {
    board.Slots = {Ref<Object>(&b)};
    std::vector<JsonProblem> problems =
        JsonApply(JsonParse(R"({"Slots": ["a"]})"), board, registry);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].Path, "Slots[0]");
    ASSERT_EQ(board.Slots.size(), 1u);
    EXPECT_EQ(board.Slots[0].Get(), &b);
}

TEST_F(JsonReferenceTest, AReferenceWriterDecidesTheJsonOfEveryReferenceAtAnyDepth) {
    struct Marked : JsonReferenceWriter {
        // Called for references that hold an object; the empty slot below comes out as plain null
        // without the marker form.
        void Write(const Object& object, nlohmann::ordered_json& out) override {
            out = {{"id", object.GetName() + "!"}};
        }
    } marked;
    board.Slots = {Ref<Object>(&a), Ref<Object>()};
    board.Gadgets = {Ref<Gadget>(&gadget)};
    board.Rows = {{Ref<Object>(&b)}};

    EXPECT_EQ(JsonWrite(&board, *registry.Find<Board>(), marked).dump(),
              R"({"Slots":[{"id":"a!"},null],"Gadgets":[{"id":"g!"}],"Rows":[[{"id":"b!"}]],)"
              R"("Pairs":[{"Item":{"id":"b!"},"Count":1}]})");
    // Without a writer the same board falls back to object names, with null for the empty slot.
    EXPECT_EQ(JsonWrite(board, registry).dump(),
              R"({"Slots":["a",null],"Gadgets":["g"],"Rows":[["b"]],)"
              R"("Pairs":[{"Item":"b","Count":1}]})");
}

TEST_F(JsonTest, ConstFieldsAreWrittenOutButNeverStoredInto) {
    const TypeInfo& type = *registry.Find<Notice>();
    Notice notice;
    EXPECT_EQ(JsonWrite(&notice, type).dump(), R"({"Id":7,"Text":"hello","Seen":0})");
    JsonApplyText(R"({"Id": 9, "Text": "bye", "Seen": 2})", &notice, type);
    EXPECT_EQ(notice.Id, 7);
    EXPECT_EQ(notice.Text, "hello");
    EXPECT_EQ(notice.Seen, 2);
    // Index 0 is Id, the first field described. Being read-only blocks setting it but not reading
    // it, as the last check shows.
    EXPECT_TRUE(type.OwnFields()[0].IsReadOnly());
    EXPECT_FALSE(type.OwnFields()[0].CanSet());
    EXPECT_EQ(type.OwnFields()[0].Get(&notice).As<int>(), 7);
}

} // namespace
} // namespace Engine
