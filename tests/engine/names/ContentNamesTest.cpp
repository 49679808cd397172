/*
 * Checks how layers.json becomes the layer names, sorting layers, tags and collision matrices of
 * an EngineContext. Read fills the context's names, and the static LayerMask lookups answer from
 * the context in force. The physics worlds see the matrices only after ApplyContentNames, so
 * reading and applying are two steps in a fixed order. A bad entry costs one error line and is
 * left out while the rest is read; a file that cannot be read as a whole makes Read return false.
 */
#include "engine/names/ContentNames.h"

#include "engine/log/Debug.h"
#include "engine/names/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Physics2D.h"
#include "tests/support/EngineContextTest.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace Engine {
namespace {

class ContentNamesTest : public TestSupport::EngineContextTest {
protected:
    // Reads `text` as layers.json into the context's names.
    bool Read(const std::string& text) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before Read opens it.
        std::ofstream(folder.Path() / "layers.json") << text;
        return context.Names().Read(folder.Path());
    }

    TestSupport::TempFolder folder;
};

TEST_F(ContentNamesTest, LayersAreFoundByNameAndUnknownNamesAreMinusOne) {
    ASSERT_TRUE(Read(R"({"layers": [{"index": 8, "name": "PlayerCar"},
                                     {"index": 31, "name": "Finish"}]})"));
    EXPECT_EQ(LayerMask::NameToLayer("PlayerCar"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Finish"), 31);
    // Default and Ignore Raycast are not in the text above: they belong to the engine and must
    // survive a read that does not mention them.
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1); // the unnamed layers 3, 6 and 7 are not ""
    EXPECT_EQ(LayerMask::LayerToName(8), "PlayerCar");
    // An index beyond the 32 layers gives an empty name rather than an error.
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    // An unknown name adds no bit to the mask. The shifts are unsigned because bit 31 is the sign
    // bit of the int32 result, which therefore comes out negative.
    EXPECT_EQ(LayerMask::GetMask({"PlayerCar", "Finish", "Nowhere"}),
              static_cast<std::int32_t>((1u << 8) | (1u << 31)));
}

TEST_F(ContentNamesTest, SortingLayersKeepTheirDrawOrderAndTagsAddToTheEnginesOwn) {
    ASSERT_TRUE(
        Read(R"({"sortingLayers": ["Back", "Default", "Front"], "tags": ["Collectable"]})"));
    // The index is the position in the list, so the order in the file is the draw order.
    EXPECT_EQ(context.Names().SortingLayerIndex("Back"), 0);
    EXPECT_EQ(context.Names().SortingLayerIndex("Front"), 2);
    EXPECT_EQ(context.Names().SortingLayerIndex("Middle"), -1);
    EXPECT_TRUE(context.Names().IsTag("Collectable"));
    EXPECT_TRUE(context.Names().IsTag("Player"));
    EXPECT_FALSE(context.Names().IsTag("Boss"));
}

TEST_F(ContentNamesTest, TheCollisionMatricesReachThePhysicsWorlds) {
    ASSERT_TRUE(
        Read(R"({"layers": [{"index": 8, "name": "PlayerCar"}, {"index": 9, "name": "Ghost"}],
                         "ignoreCollision3D": [["Ghost", "PlayerCar"]],
                         "ignoreCollision2D": [["Ghost", "Ghost"]]})"));
    // The file names the pair as Ghost, PlayerCar, but the rule holds in both directions.
    EXPECT_FALSE(context.Names().Collide3D(8, 9));
    EXPECT_FALSE(context.Names().Collide3D(9, 8));
    EXPECT_TRUE(context.Names().Collide2D(8, 9));
    // A layer may be paired with itself, which stops its own members from colliding with one
    // another.
    EXPECT_FALSE(context.Names().Collide2D(9, 9));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 9)); // not yet handed over
    context.ApplyContentNames();
    // The sense turns round here: Collide3D says whether two layers meet, GetIgnoreLayerCollision
    // whether they do not.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 9));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 8));
    EXPECT_TRUE(context.GetPhysics2D().GetIgnoreLayerCollision(9, 9));
    EXPECT_FALSE(context.GetPhysics2D().GetIgnoreLayerCollision(8, 9));
}

TEST_F(ContentNamesTest, EachBadEntryIsRefusedByOneLineAndTheRestIsRead) {
    struct Case {
        const char* entries; // the file's members, beside the layer 20 "Kept"
        const char* problem;
    };
    const Case cases[] = {
        {R"("layers": [{"index": 3, "name": "Low"}])", "layers[0].index"},
        {R"("layers": [{"index": 32, "name": "High"}])", "layers[0].index"},
        {R"("layers": [{"index": 9, "name": 7}])", "layers[0].name: expected a text"},
        {R"("layers": [{"name": "NoIndex"}])", "layers[0].index: missing"},
        {R"("layers": [{"index": 9, "name": "Default"}])", "names another layer"},
        {R"("layers": "PlayerCar")", "layers: expected a list"},
        {R"("sortingLayers": ["Back", "Front"])", "must include \"Default\""},
        {R"("sortingLayers": ["Default", "Default"])", "listed twice"},
        {R"("tags": [""])", "tags[0]: expected a tag"},
        {R"("ignoreCollision3D": [["Kept", "Nowhere"]])", "no layer is called 'Nowhere'"},
        {R"("ignoreCollision3D": [["Kept"]])", "expected a pair"},
        {R"("ignoreCollision2D": [[1, "Kept"]])", "ignoreCollision2D[0][0]: expected a text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        // A new context per case keeps the names accepted in one case from affecting the next.
        EngineContext fresh;
        // Set beforehand so that "Kept" resolves in the collision cases, leaving just the one
        // intended mistake to be reported.
        ASSERT_TRUE(fresh.Names().SetLayerName(20, "Kept"));
        std::ofstream(folder.Path() / "layers.json") << "{" << c.entries << "}";
        LogCapture log;
        // Refusing an entry does not fail the read; the error line is the only sign of it.
        EXPECT_TRUE(fresh.Names().Read(folder.Path()));
        ASSERT_EQ(log.Texts(LogType::Error).size(), 1u);
        const std::string line = log.Texts(LogType::Error)[0];
        EXPECT_NE(line.find("layers.json"), std::string::npos) << line;
        EXPECT_NE(line.find(c.problem), std::string::npos) << line;
        // The engine's names are untouched by a refused entry.
        EXPECT_EQ(fresh.Names().NameToLayer("Default"), 0);
        EXPECT_EQ(fresh.Names().SortingLayerIndex("Default"), 0);
    }
}

TEST_F(ContentNamesTest, AGoodEntryBesideABadOneIsKept) {
    LogCapture log;
    ASSERT_TRUE(Read(R"({"layers": [{"index": 40, "name": "Bad"}, {"index": 20, "name": "Kept"}],
                         "ignoreCollision3D": [["Kept", "Nowhere"], ["Kept", "Default"]]})"));
    // One line for index 40 and one for the pair with Nowhere. The good pair after the bad one
    // still takes effect, as the last check shows.
    EXPECT_EQ(log.Texts(LogType::Error).size(), 2u);
    EXPECT_EQ(context.Names().NameToLayer("Kept"), 20);
    EXPECT_EQ(context.Names().NameToLayer("Bad"), -1);
    EXPECT_FALSE(context.Names().Collide3D(20, 0));
}

TEST_F(ContentNamesTest, AFileThatDoesNotReadIsOneLineAndChangesNothing) {
    // The first text is broken JSON; the second is valid JSON, but a list where an object is
    // expected.
    for (const char* text : {"{", "[]"}) {
        SCOPED_TRACE(text);
        LogCapture log;
        EXPECT_FALSE(Read(text));
        EXPECT_EQ(log.Texts(LogType::Error).size(), 1u);
    }
    LogCapture log;
    EXPECT_FALSE(context.Names().Read(folder.Path(), "missing.json"));
    EXPECT_EQ(log.Texts(LogType::Error).size(), 1u);
}

TEST(ContentNamesContent, TheShippedLayersCarryTheNamesTheGameplayLooksUp) {
    EngineContext context;
    LogCapture log;
    ASSERT_TRUE(context.Names().Read(QUEL_CONTENT_DIR));
    EXPECT_TRUE(log.Texts(LogType::Error).empty());
    for (const char* name : {"PlayerCar", "SelectedDetail", "Entry", "Collect", "Finish"}) {
        // An unknown name gives -1 and fails this check as well, so it covers both a missing layer
        // and one placed among the engine's own.
        EXPECT_GE(context.Names().NameToLayer(name), ContentNames::FIRST_CONTENT_LAYER) << name;
    }
}

TEST(ContentNamesContext, EachContextHasItsOwnNamesAndPutsBackTheOuterOnes) {
    EngineContext outer;
    ASSERT_TRUE(outer.Names().SetLayerName(8, "Outer"));
    {
        // Creating a context puts it in force for the static lookups, and its destruction at the
        // closing brace puts the outer one back.
        EngineContext inner;
        EXPECT_EQ(LayerMask::NameToLayer("Outer"), -1);
    }
    EXPECT_EQ(LayerMask::NameToLayer("Outer"), 8);
}

} // namespace
} // namespace Engine
