/*
 * Checks how catalogue JSON becomes an OrvelPlatform and what its accessors then return. Each test
 * gets a temporary content root, writes the catalogue text and an asset index into it, opens the
 * database there and looks the asset up by name. The process-wide type registry is shared state:
 * the fixture fills it before a load and empties it once the database is gone.
 */
#include "game/Platform/OrvelPlatform.h"

#include "app/AppTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/log/Debug.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/GameTypes.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace {

using Extension = OrvelPlatform::PositionExtension;

// Clears the registry from a destructor, so it also happens when a failed ASSERT ends a test
// early.
struct RegistryReset {
    ~RegistryReset() { Engine::TypeRegistry::Global().Clear(); }
};

// A content root holding one "Record" asset "Catalogue" with the given text.
class CatalogueTest : public ::testing::Test {
public:
    // gtest builds a new fixture for each test, so the registry is filled again after the previous
    // fixture cleared it.
    CatalogueTest() {
        Engine::TypeRegistry& registry = Engine::TypeRegistry::Global();
        Game::RegisterAppStackTypes(registry);
        Game::RegisterGameTypes(registry);
    }

    // Each ofstream is a temporary that closes at the end of its statement, so both files are
    // complete before Open reads the folder. The result is null when the catalogue is refused, so
    // callers check it before use.
    const OrvelPlatform* Load(const std::string& text) {
        std::ofstream(folder.Path() / "Catalogue.json") << text;
        std::ofstream(folder.Path() / "assets.json")
            << R"({"assets": [{"name": "Catalogue", "type": "Record", "file": "Catalogue.json"}]})";
        database.Open(folder.Path());
        return database.Find<OrvelPlatform>("Catalogue");
    }
    // Copies the shipped text into the temporary root, where the index lists this one asset. A
    // file that cannot be opened yields an empty text here rather than an error.
    const OrvelPlatform* LoadShipped() {
        std::ifstream file(std::filesystem::path(QUEL_CONTENT_DIR) / "catalogue/Catalogue.json");
        return Load(std::string(std::istreambuf_iterator<char>(file), {}));
    }

    // Members are destroyed in reverse order: the database, then its folder, and the registry is
    // cleared last.
    RegistryReset reset;
    TestSupport::TempFolder folder;
    Engine::AssetDatabase database;
};

TEST_F(CatalogueTest, TheShippedCatalogueLoadsItsPositionsPacksAndLanguages) {
    const OrvelPlatform* catalogue = LoadShipped();
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(catalogue->Version(), 3);
    auto positions = catalogue->Positions();
    ASSERT_EQ(positions.size(), 4u);
    const PlatformBase::IPlatformPosition& truck = *positions[0];
    EXPECT_EQ(truck.Id(), 1);
    EXPECT_EQ(truck.Version(), 2);
    EXPECT_EQ(truck.Name(), "Car_Truck");
    EXPECT_EQ(truck.BundleUrl(), "truck");
    EXPECT_TRUE(truck.IsInternal());
    EXPECT_EQ(truck.Status(), PlatformBase::StatusEnum::Free);
    auto languages = truck.SupportedLanguages();
    ASSERT_EQ(languages.size(), 2u);
    EXPECT_EQ(languages[1]->Id(), 1);
    EXPECT_EQ(languages[1]->BundleUrl(), "truck_ru");
    EXPECT_FALSE(languages[1]->IsInternal());
    EXPECT_EQ(positions[2]->Status(), PlatformBase::StatusEnum::Soon);
    EXPECT_EQ(positions[2]->Availability(), PlatformBase::AvailabilityEnum::Undefined);

    auto packs = catalogue->PositionsPacks();
    ASSERT_EQ(packs.size(), 2u);
    EXPECT_EQ(std::vector<int>(packs[0]->Positions().begin(), packs[0]->Positions().end()),
              (std::vector<int>{1, 2, 20}));
    EXPECT_EQ(packs[1]->Availability(), PlatformBase::PackAvailabilityEnum::Nowhere);
}

TEST_F(CatalogueTest, GetExtensionFindsEachRecordTypeAndNothingForForeignTypes) {
    const OrvelPlatform* catalogue = LoadShipped();
    ASSERT_NE(catalogue, nullptr);
    const PlatformBase::IExtensionData* truck = catalogue->Positions()[0]->Extension();
    ASSERT_NE(truck->GetExtension<Extension::PositionTypeData>(), nullptr);
    EXPECT_EQ(truck->GetExtension<Extension::PositionTypeData>()->PositionType(),
              OrvelPlatform::PositionTypeEnum::Car);
    EXPECT_EQ(truck->GetExtension<Extension::TrackLimitationData>()->TrackIds(),
              (std::vector<int>{10}));
    EXPECT_TRUE(truck->GetExtension<Extension::ChargingData>()->SkipCharging());
    EXPECT_TRUE(truck->GetExtension<Extension::DetailsMetaData>()->Details().empty());
    // A record the catalogue leaves out reads as its defaults: an empty track list.
    const PlatformBase::IExtensionData* bus = catalogue->Positions()[1]->Extension();
    EXPECT_TRUE(bus->GetExtension<Extension::TrackLimitationData>()->TrackIds().empty());
    EXPECT_FALSE(bus->GetExtension<Extension::ChargingData>()->SkipCharging());
    // A pack record, or a type that is no record, gives null on a position; a record the catalogue
    // merely leaves out does not, as the bus shows.
    EXPECT_EQ(truck->GetExtension<OrvelPlatform::PackExtension::AdditionalViewData>(), nullptr);
    EXPECT_EQ(truck->GetExtension<int>(), nullptr);

    const PlatformBase::IExtensionData* pack = catalogue->PositionsPacks()[0]->Extension();
    EXPECT_NE(pack->GetExtension<OrvelPlatform::PackExtension::AdditionalViewData>(), nullptr);
    EXPECT_EQ(pack->GetExtension<Extension::PositionTypeData>(), nullptr);
}

// Of the positions 1, 1, 2 the second 1 (version 2) is dropped, which leaves two. The pack lists
// 2, 9, 1: no position has id 9, so it falls out, and 2 and 1 stay in the pack's own order.
TEST_F(CatalogueTest, ARepeatedPositionIdKeepsTheFirstAndPacksSkipIdsNoPositionHas) {
    const OrvelPlatform* catalogue = Load(R"({"type": "OrvelPlatform", "library": "Game",
        "fields": {"_platformPositions": [{"_id": 1, "_version": 1}, {"_id": 1, "_version": 2},
                                          {"_id": 2}],
                   "_positionsPacks": [{"_id": 5, "_positions": [2, 9, 1]}]}})");
    ASSERT_NE(catalogue, nullptr);
    auto positions = catalogue->Positions();
    ASSERT_EQ(positions.size(), 2u);
    EXPECT_EQ(positions[0]->Version(), 1);
    EXPECT_EQ(positions[1]->Id(), 2);
    auto kept = catalogue->PositionsPacks()[0]->Positions();
    EXPECT_EQ(std::vector<int>(kept.begin(), kept.end()), (std::vector<int>{2, 1}));
}

TEST_F(CatalogueTest, AFieldOfTheWrongTypeRefusesTheCatalogue) {
    // The refusal is expected, so console output is off during the load and goes back on for the
    // tests that follow.
    Engine::Debug::SetConsoleOutput(false);
    EXPECT_EQ(Load(R"({"type": "OrvelPlatform", "library": "Game",
        "fields": {"_platformPositions": [{"_id": "one"}]}})"),
              nullptr);
    Engine::Debug::SetConsoleOutput(true);
}

} // namespace
