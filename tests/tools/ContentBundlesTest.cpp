// The demo's downloadable content as the build lays it out: the catalogue bundle under
// build/content/server, the positions' bundles and their language bundles under
// build/content/shipped, and the address setting that leads from one to the others.

#include "app/Core/Settings/SettingAssetLoader.h"
#include "components/LocalizationPack/Engine/LocalizationData.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/assets/Sprite.h"
#include "engine/bundle/BundleCache.h"
#include "engine/bundle/BundleManifest.h"
#include "engine/bundle/ContentBundle.h"
#include "engine/crypto/Md5.h"
#include "engine/json/JsonParse.h"
#include "engine/log/Debug.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/text/Format.h"
#include "game/Platform/OrvelPlatform.h"
#include "tools/vehicle-game/AllTypes.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using Extension = OrvelPlatform::PositionExtension;

// Fills {1} in the address templates and must match the folder name below "server" and "shipped"
// in the built content.
constexpr std::string_view DEVICE = "android";
constexpr const char* FILE_SCHEME = "file://";

fs::path BuiltContent() {
    // The first parent_path gives the program's folder and the second the folder around it, so a
    // program at build/x/test leads to build/content.
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "content";
}

std::string ReadText(const fs::path& file) {
    // Opened as binary because sizes and hashes are taken from the result; a file that cannot be
    // opened gives an empty string.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Clears the global type registry on destruction, so that types registered by one test do not
// carry over into the next.
struct RegistryReset {
    ~RegistryReset() { Engine::TypeRegistry::Global().Clear(); }
};

class ContentBundlesTest : public ::testing::Test {
protected:
    ContentBundlesTest() {
        // Runs for each test, since the registry was emptied when the fixture before it went.
        Demo::RegisterAllTypes(Engine::TypeRegistry::Global());
        Demo::RegisterAllAssetKinds(loaders);
    }

    std::unique_ptr<Engine::ContentBundle> Open(const fs::path& file) {
        // The bundle is opened under its file name without the suffix, so truck_en.bundle becomes
        // "truck_en".
        return Engine::ContentBundle::OpenFile(file.stem().string(), file, {}, loaders);
    }

    // The text of `key` of the generated address setting.
    std::string Address(const std::string& key) {
        // Loaded on first use and kept for the rest of the test. After a failed load the pointer
        // stays null, so the next call tries again.
        if (!setting) {
            fs::path file = BuiltContent() / "settings/ExternalResourcesSetting.json";
            setting = GameApp::ReadSettingAsset("ExternalResourcesSetting", ReadText(file), false,
                                                file.string());
        }
        if (setting == nullptr) {
            // ADD_FAILURE records the failure without returning, which suits a function that
            // returns a value; the fatal assertions work only in functions returning void.
            ADD_FAILURE() << "the address setting does not load";
            return {};
        }
        // A key without a value gives an empty string, which then shows up as a mismatch or a
        // missing file in the test that asked.
        return setting->Get<std::optional<std::string>>(key).value_or("");
    }

    // The template `key` formatted with {0} = `base`, {1} = the device and {2} = `path`.
    std::string AddressOf(const std::string& key, const std::string& base,
                          const std::string& path = {}) {
        return Engine::Format(Address(key), std::string_view(base), std::string_view(DEVICE),
                              std::string_view(path));
    }

    // Declared first so that it is destroyed last: `setting` and `loaders` go before the registry
    // they were built with is cleared.
    RegistryReset reset;
    Engine::AssetLoaders loaders{Engine::TypeRegistry::Global()};
    std::unique_ptr<GameApp::Setting> setting;
};

// The language slots of a localization set hold the resources of `language` under these tags,
// each with a text.
void ExpectTexts(const Quelmar::LocalizationData& texts, std::size_t language,
                 const std::vector<std::string>& tags) {
    // Guards the indexing by `language` below. A failure here leaves only this helper, and the
    // calling test goes on.
    ASSERT_EQ(texts.Languages.size(), 2u) << texts.GetName();
    EXPECT_EQ(texts.Languages[0].Name(), "English");
    EXPECT_EQ(texts.Languages[1].Name(), "Deutsch");
    for (const std::string& tag : tags) {
        // A tag whose text is empty counts as missing; if a tag occurs more than once, the last
        // one decides.
        bool found = false;
        for (const Quelmar::LocalizationResource& resource : texts.Languages[language].Resources) {
            if (resource.Tag() == tag) {
                found = !resource.StringData().empty();
            }
        }
        EXPECT_TRUE(found) << texts.GetName() << ": language " << language << " has no text for "
                           << tag;
    }
}

TEST_F(ContentBundlesTest, EveryBuiltBundleOpensLoadsEveryAssetAndMatchesItsManifest) {
    // One catalogue bundle plus a bundle and two language bundles for each of three positions
    // makes 1 + 3 * 3 = 10. Comparing whole sets at the end catches a stray bundle as well as a
    // missing one.
    const std::set<std::string> expected = {
        "server/android/platform.bundle",        "shipped/android/truck/truck.bundle",
        "shipped/android/truck/truck_en.bundle", "shipped/android/truck/truck_de.bundle",
        "shipped/android/bus/bus.bundle",        "shipped/android/bus/bus_en.bundle",
        "shipped/android/bus/bus_de.bundle",     "shipped/android/farm/farm.bundle",
        "shipped/android/farm/farm_en.bundle",   "shipped/android/farm/farm_de.bundle"};
    std::set<std::string> found;
    std::map<std::string, std::string> names; // bundle name -> the file that has it
    // Starts before the first bundle is opened, so errors logged during any of the loads are seen
    // by the last check.
    Engine::LogCapture log;
    for (const char* side : {"server", "shipped"}) {
        for (const fs::directory_entry& entry :
             fs::recursive_directory_iterator(BuiltContent() / side)) {
            // The suffix test passes over the manifests, since "truck.bundle.manifest" has the
            // extension ".manifest".
            if (!entry.is_regular_file() || entry.path().extension() != ".bundle") {
                continue;
            }
            const fs::path& file = entry.path();
            const std::string relative = fs::relative(file, BuiltContent()).string();
            SCOPED_TRACE(relative);
            found.insert(relative);

            // The cache keeps a bundle under the name its address gives; two bundles of one name
            // would replace each other there.
            std::optional<std::string> name =
                Engine::BundleNameFromUrl(FILE_SCHEME + file.string());
            // Fatal because `name` is dereferenced from here on.
            ASSERT_TRUE(name.has_value());
            EXPECT_EQ(*name, file.stem().string());
            // emplace leaves an existing entry alone, so on a clash the message still names the
            // file that came first.
            EXPECT_TRUE(names.emplace(*name, relative).second)
                << "the name is also " << names[*name];

            // Declared outside the assertion because ASSERT_NO_THROW runs its statement in a block
            // of its own; the same holds for `bundle` below.
            Engine::BundleManifest manifest;
            ASSERT_NO_THROW(
                manifest = Engine::BundleManifest::Parse(ReadText(file.string() + ".manifest")));
            const std::string bytes = ReadText(file);
            // The manifest beside the bundle must agree with the file itself in name, length and
            // hash, the last two taken over all its bytes.
            EXPECT_EQ(manifest.bundle, *name);
            EXPECT_EQ(manifest.size, bytes.size());
            EXPECT_EQ(manifest.hash, Engine::Hash128::FromBytes(Engine::Md5(bytes)));

            std::unique_ptr<Engine::ContentBundle> bundle;
            ASSERT_NO_THROW(bundle = Open(file));
            EXPECT_EQ(bundle->GetAllAssetNames(), manifest.names);
            // Without this an empty bundle would pass, as the loop below would have nothing to
            // check.
            EXPECT_FALSE(manifest.names.empty());
            for (const std::string& asset : bundle->GetAllAssetNames()) {
                // Not fatal, so one run reports every asset that fails to load.
                EXPECT_NE(bundle->LoadAsset(asset), nullptr) << asset;
            }
        }
    }
    EXPECT_EQ(found, expected);
    EXPECT_TRUE(log.Texts(Engine::LogType::Error).empty());
}

TEST_F(ContentBundlesTest, TheCatalogueLeadsThroughTheAddressSettingToEveryBundleItNames) {
    const std::string server = (BuiltContent() / "server").string();
    const std::string shipped = (BuiltContent() / "shipped").string();
    // The setting holds the absolute folder of this build behind the file scheme. Everything after
    // this follows the addresses, so a mismatch ends the test.
    ASSERT_EQ(Address("BaseServerUrl"), FILE_SCHEME + server);
    // The starting content is the two vehicles (ids 1 and 2 of the table below).
    EXPECT_EQ(Engine::JsonParse(Address("StartingDataLoading")),
              Engine::JsonParse(R"({"Positions":[1,2]})"));

    // The base is passed without the file scheme, so the formatted address is a plain path that
    // can be checked on disk and opened directly.
    const std::string catalogueFile = AddressOf("PlatformBundleUrl", server);
    ASSERT_TRUE(fs::is_regular_file(catalogueFile)) << catalogueFile;
    std::unique_ptr<Engine::ContentBundle> catalogueBundle = Open(catalogueFile);
    std::vector<std::shared_ptr<Engine::Object>> records = catalogueBundle->LoadAllAssets("Record");
    ASSERT_FALSE(records.empty());
    // `catalogue` is a plain pointer into the first record, so `records` has to stay in scope for
    // as long as it is used.
    auto* catalogue = dynamic_cast<OrvelPlatform*>(records.front().get());
    ASSERT_NE(catalogue, nullptr);

    struct Expected {
        int id;
        OrvelPlatform::PositionTypeEnum type;
        std::string bundle;
    };
    // The rows stand in the order of the catalogue's own list, because the loop pairs the two by
    // index.
    const std::vector<Expected> table = {{1, OrvelPlatform::PositionTypeEnum::Car, "truck"},
                                         {2, OrvelPlatform::PositionTypeEnum::Car, "bus"},
                                         {10, OrvelPlatform::PositionTypeEnum::Track, "farm"}};
    auto positions = catalogue->Positions();
    // Fatal because a shorter list would be indexed past its end below.
    ASSERT_EQ(positions.size(), table.size());
    ASSERT_NE(catalogue->CommonLocalization(), nullptr);
    // Gathers the ids from all packs. Together they must cover the three positions and nothing
    // else; an id found in two packs counts once.
    std::set<int> packed;
    for (const PlatformBase::IPositionsPack* pack : catalogue->PositionsPacks()) {
        EXPECT_EQ(pack->Availability(), PlatformBase::PackAvailabilityEnum::Everywhere);
        EXPECT_NE(pack->View().Get(), nullptr);
        packed.insert(pack->Positions().begin(), pack->Positions().end());
    }
    EXPECT_EQ(packed, (std::set<int>{1, 2, 10}));

    for (std::size_t i = 0; i < table.size(); ++i) {
        const Expected& want = table[i];
        const PlatformBase::IPlatformPosition& position = *positions[i];
        SCOPED_TRACE(position.BundleUrl());
        EXPECT_EQ(position.Id(), want.id);
        EXPECT_EQ(position.BundleUrl(), want.bundle);
        EXPECT_TRUE(position.IsInternal());
        EXPECT_EQ(position.Availability(), PlatformBase::AvailabilityEnum::Free);
        EXPECT_NE(position.Status(), PlatformBase::StatusEnum::Soon);
        EXPECT_NE(position.View().Get(), nullptr);
        const auto* type = position.Extension()->GetExtension<Extension::PositionTypeData>();
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->PositionType(), want.type);
        // The position's name serves as a tag here, not as the text shown, and needs a text in
        // language 0, English, and in language 1, Deutsch.
        ExpectTexts(*catalogue->CommonLocalization(), 0, {position.Name()});
        ExpectTexts(*catalogue->CommonLocalization(), 1, {position.Name()});

        // Internal bundles are read from the shipped folder.
        const std::string positionFile =
            AddressOf("PlatformPositionsBundleUrl", shipped,
                      position.BundleUrl() + "/" + position.BundleUrl());
        ASSERT_TRUE(fs::is_regular_file(positionFile)) << positionFile;
        // The name worked out from the address must be the one the catalogue uses, or the bundle
        // would be kept under a name that the catalogue does not know.
        EXPECT_EQ(Engine::BundleNameFromUrl(positionFile), position.BundleUrl());
        EXPECT_FALSE(Open(positionFile)->LoadAllAssets<Engine::Sprite>().empty());

        auto languages = position.SupportedLanguages();
        ASSERT_EQ(languages.size(), 2u);
        for (std::size_t language = 0; language < languages.size(); ++language) {
            const PlatformBase::ILanguage& entry = *languages[language];
            SCOPED_TRACE(entry.BundleUrl());
            // Ids follow the list order, so the same number also picks the language slot checked
            // below.
            EXPECT_EQ(entry.Id(), static_cast<int>(language));
            EXPECT_TRUE(entry.IsInternal());
            // Language bundles lie in their position's folder, so "truck/truck_en" leads to
            // shipped/android/truck/truck_en.bundle.
            const std::string languageFile =
                AddressOf("PlatformExtensionsBundleUrl", shipped,
                          position.BundleUrl() + "/" + entry.BundleUrl());
            ASSERT_TRUE(fs::is_regular_file(languageFile)) << languageFile;
            EXPECT_EQ(Engine::BundleNameFromUrl(languageFile), entry.BundleUrl());
            // The bundle is a temporary that goes at the end of this statement, so the loaded
            // texts must outlive it.
            auto texts = Open(languageFile)->LoadAllAssets<Quelmar::LocalizationData>();
            ASSERT_EQ(texts.size(), 1u);
            // Only the slot of the bundle's own language is checked, for truck_en slot 0 and for
            // truck_de slot 1. Each needs both the name and its "_Description" text.
            ExpectTexts(*texts.front(), language,
                        {position.Name(), position.Name() + "_Description"});
        }
    }
}

} // namespace
