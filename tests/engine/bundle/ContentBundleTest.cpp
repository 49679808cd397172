#include "engine/bundle/ContentBundle.h"

#include "engine/assets/DataAsset.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture2D.h"
#include "engine/bundle/BundleCache.h"
#include "engine/bundle/BundleManifest.h"
#include "engine/log/Debug.h"
#include "engine/object/Ref.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace Engine {
namespace {

using TestSupport::TempFolder;

void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// A content folder of a text, raw data and a 2 x 1 picture.
void WriteContent(const std::filesystem::path& folder) {
    WriteText(folder / "assets.json", R"({ "assets": [
        { "name": "Greeting", "type": "Text", "file": "texts/greeting.txt" },
        { "name": "Blob", "type": "Data", "file": "blob.bin" },
        { "name": "Flag", "type": "Texture", "file": "flag.png" } ] })");
    WriteText(folder / "texts/greeting.txt", "hello");
    WriteBytes(folder / "blob.bin", {1, 2, 3});
    Texture2D picture("flag", 2, 1);
    picture.SetPixel(1, 0, Color32(255, 0, 0, 255));
    WriteBytes(folder / "flag.png", picture.EncodeToPng());
}

TEST(ContentBundleTest, PackedBundleLoadsAssetsByNameAndByType) {
    TempFolder temp;
    WriteContent(temp.Path() / "src");
    PackedBundle packed = PackBundle(temp.Path() / "src", temp.Path() / "out" / "trucks.bundle");

    std::vector<std::uint8_t> bytes = ReadBytes(packed.bundleFile);
    EXPECT_EQ(packed.manifest.size, bytes.size());
    std::vector<std::uint8_t> manifestText = ReadBytes(packed.manifestFile);
    BundleManifest manifest =
        BundleManifest::Parse(std::string(manifestText.begin(), manifestText.end()));
    EXPECT_EQ(manifest.bundle, "trucks");
    EXPECT_EQ(manifest.hash, packed.manifest.hash);
    EXPECT_FALSE(manifest.hash.IsZero());
    EXPECT_EQ(manifest.names, (std::vector<std::string>{"Greeting", "Blob", "Flag"}));

    for (bool fromFile : {true, false}) {
        std::unique_ptr<ContentBundle> bundle =
            fromFile ? ContentBundle::OpenFile("trucks", packed.bundleFile)
                     : ContentBundle::OpenBytes("trucks", bytes);
        ASSERT_NE(bundle->LoadAsset<TextAsset>("Greeting"), nullptr);
        EXPECT_EQ(bundle->LoadAsset<TextAsset>("Greeting")->GetText(), "hello");
        EXPECT_EQ(bundle->LoadAsset<DataAsset>("Blob")->GetBytes(),
                  (std::vector<std::uint8_t>{1, 2, 3}));
        Texture2D* flag = bundle->LoadAsset<Texture2D>("Flag");
        ASSERT_NE(flag, nullptr);
        EXPECT_EQ(flag->GetPixel(1, 0), Color32(255, 0, 0, 255));
        EXPECT_EQ(bundle->LoadAsset("Missing"), nullptr);
        EXPECT_EQ(bundle->LoadAllAssets("Texture"), std::vector<Object*>{flag});
        EXPECT_EQ(bundle->LoadAllAssets<TextAsset>().size(), 1u);
    }
}

TEST(ContentBundleTest, UnloadKeepsOrDestroysTheLoadedAssets) {
    TempFolder temp;
    WriteContent(temp.Path() / "src");
    PackedBundle packed = PackBundle(temp.Path() / "src", temp.Path() / "b.bundle");
    for (bool destroy : {false, true}) {
        std::unique_ptr<ContentBundle> bundle = ContentBundle::OpenFile("b", packed.bundleFile);
        Ref<TextAsset> greeting(bundle->LoadAsset<TextAsset>("Greeting"));
        bundle->Unload(destroy);
        EXPECT_TRUE(bundle->IsUnloaded());
        EXPECT_EQ(bundle->LoadAsset("Blob"), nullptr);
        EXPECT_EQ(greeting.IsAlive(), !destroy);
    }
}

TEST(ContentBundleTest, BrokenBundlesAreRefusedWithTheirFault) {
    TempFolder temp;
    WriteContent(temp.Path() / "src");
    std::vector<std::uint8_t> good =
        ReadBytes(PackBundle(temp.Path() / "src", temp.Path() / "good.bundle").bundleFile);

    // A bundle whose manifest names a file it lacks: the packed file is renamed inside the
    // archive (its name is stored plainly in both the local and the central header).
    WriteText(temp.Path() / "missing/assets.json",
              R"({ "assets": [ { "name": "A", "type": "Text", "file": "zzqq.txt" } ] })");
    WriteText(temp.Path() / "missing/zzqq.txt", "a");
    std::vector<std::uint8_t> renamed =
        ReadBytes(PackBundle(temp.Path() / "missing", temp.Path() / "m.bundle").bundleFile);
    const std::string from = "zzqq.txt";
    for (auto it = renamed.begin();
         (it = std::search(it, renamed.end(), from.begin(), from.end())) != renamed.end();) {
        *it = 'y';
    }

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* fault;
    } cases[] = {
        {"not a zip", {'h', 'e', 'l', 'l', 'o'}, "not a readable zip"},
        {"empty", {}, "not a readable zip"},
        {"truncated", std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2),
         "not a readable zip"},
        {"names a missing file", renamed, "file 'zzqq.txt' is missing"},
    };
    for (const Case& c : cases) {
        try {
            ContentBundle::OpenBytes("b", c.bytes);
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.fault), std::string::npos)
                << c.name << ": " << error.what();
        }
    }

    // A folder whose manifest names files it lacks, or types no reader knows, is not packed.
    WriteText(temp.Path() / "bad/assets.json",
              R"({ "assets": [ { "name": "A", "type": "Text", "file": "nowhere.txt" } ] })");
    EXPECT_THROW(PackBundle(temp.Path() / "bad", temp.Path() / "bad.bundle"), std::runtime_error);
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "bad.bundle"));
    WriteText(temp.Path() / "bad/assets.json",
              R"({ "assets": [ { "name": "A", "type": "Mesh", "file": "../x" } ] })");
    EXPECT_THROW(PackBundle(temp.Path() / "bad", temp.Path() / "bad.bundle"), std::runtime_error);
}

TEST(ContentBundleTest, ManifestThatIsTruncatedOrMalformedIsRefused) {
    BundleManifest manifest{
        "trucks", 10, *Hash128::Parse("00112233445566778899aabbccddeeff"), {"A", "B"}};
    std::string text = manifest.ToText();
    BundleManifest back = BundleManifest::Parse(text);
    EXPECT_EQ(back.hash, manifest.hash);
    EXPECT_EQ(back.names, manifest.names);
    // The content manager reads the hash from the sixth line, after the first ':'.
    std::string sixth = text;
    for (int i = 0; i < 5; ++i) {
        sixth = sixth.substr(sixth.find('\n') + 1);
    }
    EXPECT_EQ(sixth.substr(0, sixth.find('\n')), "  Hash: 00112233445566778899aabbccddeeff");

    for (std::string bad : {text.substr(0, text.find("Hashes")), text.substr(0, text.size() - 3),
                            std::string("garbage"), std::string(),
                            std::string(text).replace(text.find("0011"), 4, "zz11")}) {
        EXPECT_THROW(BundleManifest::Parse(bad), std::runtime_error) << bad;
    }
}

TEST(BundleCacheTest, BundleNamesComeOnlyFromAPlainLastSegment) {
    struct Case {
        const char* url;
        std::optional<std::string> name;
    } cases[] = {
        {"http://h/content/android/trucks.bundle", "trucks"},
        {"http://h/a/b/trucks?v=2#top", "trucks"},
        {"file:///srv/bundles/lang.en.bundle", "lang.en"},
        {"http://h/a/..", std::nullopt},
        {"http://h/a/.", std::nullopt},
        {"http://h/a/", std::nullopt},
        {"http://h/a\\..\\..\\x", std::nullopt},
        {"http://h/c:evil", std::nullopt},
        {"http://h/a/.hidden", ".hidden"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BundleNameFromUrl(c.url), c.name) << c.url;
    }
}

TEST(BundleCacheTest, VersionsAreKeptByNameAndHashAndDroppedByName) {
    TempFolder temp;
    BundleCache cache(temp.Path() / "Cache");
    EXPECT_TRUE(cache.IsReady());
    Hash128 one = *Hash128::Parse("0000000000000000000000000000000a");
    Hash128 two = *Hash128::Parse("0000000000000000000000000000000b");
    std::vector<std::uint8_t> bytes{1, 2};

    EXPECT_TRUE(cache.Store("trucks", one, bytes));
    EXPECT_TRUE(cache.Store("trucks", two, bytes));
    EXPECT_TRUE(cache.Store("lang", one, bytes));
    EXPECT_TRUE(cache.IsVersionCached("trucks", one));
    EXPECT_TRUE(cache.IsVersionCached("trucks", two));
    EXPECT_FALSE(cache.IsVersionCached("lang", two));
    EXPECT_EQ(ReadBytes(*cache.FindVersion("trucks", one)), bytes);

    EXPECT_TRUE(cache.ClearAllCachedVersions("trucks"));
    EXPECT_FALSE(cache.IsVersionCached("trucks", one));
    EXPECT_FALSE(cache.IsVersionCached("trucks", two));
    EXPECT_TRUE(cache.IsVersionCached("lang", one));

    LogCapture log;
    EXPECT_FALSE(cache.Store("..", one, bytes));
    EXPECT_FALSE(cache.ClearAllCachedVersions(".."));
    EXPECT_TRUE(std::filesystem::exists(temp.Path() / "Cache" / "lang"));
    EXPECT_GE(GetFreeDiskSpaceMegabytes(temp.Path()), 0);
}

} // namespace
} // namespace Engine
