/*
 * Covers the life of a content bundle: packing a folder, opening the archive from a file or from
 * bytes, loading assets by name or kind, unloading, and keeping downloaded versions in a cache
 * folder. Most tests write a small source folder, pack it and read it back, while those needing a
 * listing the packer would turn down build the archive directly in memory. Opening a bundle checks
 * its listing, its files' presence and its size limits and throws on a fault; an asset that later
 * fails to decode gives null and one log entry. Cache failures are likewise returned and logged,
 * not thrown.
 */
#include "engine/bundle/ContentBundle.h"

#include "engine/assets/AudioClip.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/Font.h"
#include "engine/assets/SceneAsset.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture2D.h"
#include "engine/bundle/BundleCache.h"
#include "engine/bundle/BundleManifest.h"
#include "engine/describe/TypeBuilder.h"
#include "engine/log/Debug.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/storage/FileReplace.h"
#include "tests/engine/assets/WavWriter.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <zip.h>

namespace Engine {
namespace {

using TestSupport::TempFolder;

// Binary mode keeps line ends as given, so the bytes packed are the same on every platform.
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
    // Stream buffer iterators take every byte, white space included, and the empty braces stand
    // for the end of the stream. A file that cannot be opened gives an empty vector.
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
    // Only the right-hand pixel is set, so reading (1, 0) back as red also shows that columns are
    // not swapped on the way through PNG.
    picture.SetPixel(1, 0, Color32(255, 0, 0, 255));
    WriteBytes(folder / "flag.png", picture.EncodeToPng());
}

// An archive of `files` (name, content) as they are, for manifests the packer would refuse.
std::vector<std::uint8_t> Zip(const std::vector<std::pair<std::string, std::string>>& files) {
    zip_error_t error;
    zip_error_init(&error);
    // With no data given, libzip makes a buffer that grows as the archive is written into it, so
    // no file on disk is needed.
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* zip = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    zip_error_fini(&error);
    if (zip == nullptr) {
        ADD_FAILURE() << "cannot start an archive";
        return {};
    }
    // Closing the archive releases its hold on the buffer. This extra reference keeps the buffer
    // alive, so the finished bytes can be read afterwards.
    zip_source_keep(buffer);
    for (const auto& [name, content] : files) {
        // The last argument 0 means libzip neither copies nor frees the content. It is read only
        // when the archive is closed, so `files` has to stay alive and unchanged until then.
        zip_source_t* source = zip_source_buffer(zip, content.data(), content.size(), 0);
        zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    }
    // The archive is written here; before this call the buffer holds nothing to read. Its size is
    // therefore asked for afterwards.
    zip_close(zip);
    zip_stat_t stat;
    zip_source_stat(buffer, &stat);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stat.size));
    zip_source_open(buffer);
    zip_source_read(buffer, bytes.data(), bytes.size());
    zip_source_close(buffer);
    // Gives back the reference taken by `zip_source_keep`, the last one once the archive is
    // closed.
    zip_source_free(buffer);
    return bytes;
}

// The fault `OpenBytes` names, or "" when the bundle opens.
std::string OpenFault(const std::vector<std::uint8_t>& bytes, const ContentBundleLimits& limits) {
    try {
        // The opened bundle is dropped at once, as only the outcome counts. The name "b" is the
        // one that appears in the expected messages. Exceptions other than runtime errors are not
        // caught and fail the test.
        ContentBundle::OpenBytes("b", bytes, limits);
        return "";
    } catch (const std::runtime_error& error) {
        return error.what();
    }
}

TEST(ContentBundleTest, PackedBundleLoadsAssetsByNameAndByType) {
    TempFolder temp;
    WriteContent(temp.Path() / "src");
    // The bundle is named after the file without its extension, so "trucks.bundle" gives the
    // "trucks" checked in the manifest below.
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

    // Both ways of opening must behave alike, so the same checks run on the file and on its bytes
    // in memory.
    for (bool fromFile : {true, false}) {
        std::unique_ptr<ContentBundle> bundle =
            fromFile ? ContentBundle::OpenFile("trucks", packed.bundleFile)
                     : ContentBundle::OpenBytes("trucks", bytes);
        ASSERT_NE(bundle->LoadAsset<TextAsset>("Greeting"), nullptr);
        EXPECT_EQ(bundle->LoadAsset<TextAsset>("Greeting")->GetText(), "hello");
        EXPECT_EQ(bundle->LoadAsset<DataAsset>("Blob")->GetBytes(),
                  (std::vector<std::uint8_t>{1, 2, 3}));
        std::shared_ptr<Texture2D> flag = bundle->LoadAsset<Texture2D>("Flag");
        ASSERT_NE(flag, nullptr);
        EXPECT_EQ(flag->GetPixel(1, 0), Color32(255, 0, 0, 255));
        EXPECT_EQ(bundle->LoadAsset("Missing"), nullptr);
        // Comparing with `flag` checks identity: loading by kind hands out the object already
        // loaded by name, not a second decoded picture.
        EXPECT_EQ(bundle->LoadAllAssets("Texture"), std::vector<std::shared_ptr<Object>>{flag});
        EXPECT_EQ(bundle->LoadAllAssets<TextAsset>().size(), 1u);
    }
}

TEST(ContentBundleTest, PackingTheSameFilesAgainGivesTheSameBytesWhateverTheClockSays) {
    TempFolder temp;
    WriteContent(temp.Path() / "src");
    PackedBundle first = PackBundle(temp.Path() / "src", temp.Path() / "a" / "trucks.bundle");
    PackedBundle second = PackBundle(temp.Path() / "src", temp.Path() / "b" / "trucks.bundle");
    EXPECT_EQ(first.manifest.hash, second.manifest.hash);
    // The two packs go to different folders, so equal bytes also show that the output path leaves
    // no trace in the archive.
    EXPECT_EQ(ReadBytes(first.bundleFile), ReadBytes(second.bundleFile));
    // Packs a second apart would still differ if an entry carried the time of packing.
    int error = 0;
    zip_t* zip = zip_open(first.bundleFile.c_str(), ZIP_RDONLY, &error);
    ASSERT_NE(zip, nullptr);
    const std::time_t packedAt = std::time(nullptr);
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t stat;
        ASSERT_EQ(zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &stat), 0);
        // Each entry's time must lie more than a day (24 * 3600 = 86400 seconds) before now. The
        // wide margin means a time zone shift cannot make a time of packing look old enough to
        // pass.
        EXPECT_LT(stat.mtime, packedAt - 24 * 3600) << stat.name;
    }
    zip_close(zip);
}

TEST(ContentBundleTest, UnloadWithoutDestroyingKeepsHeldAssetsUntilTheLastHolderLetsGo) {
    TempFolder temp;
    WriteContent(temp.Path() / "src");
    PackedBundle packed = PackBundle(temp.Path() / "src", temp.Path() / "b.bundle");
    std::unique_ptr<ContentBundle> bundle = ContentBundle::OpenFile("b", packed.bundleFile);
    std::shared_ptr<TextAsset> held = bundle->LoadAsset<TextAsset>("Greeting");
    std::shared_ptr<TextAsset> second = bundle->LoadAsset<TextAsset>("Greeting");
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held, second);
    // `held` and `second` own the asset together with the bundle, while this reference only
    // observes it. The rest of the test drops the owners one at a time and watches when it dies.
    Ref<TextAsset> greeting(held.get());
    // The pointer returned by the load is gone at the end of this line, which leaves the bundle as
    // the blob's only owner. Unloading must therefore free it even when asked not to destroy.
    Ref<Object> blob(bundle->LoadAsset("Blob").get()); // nobody keeps it

    bundle->Unload(false);
    EXPECT_TRUE(bundle->IsUnloaded());
    EXPECT_EQ(bundle->LoadAsset("Greeting"), nullptr);
    EXPECT_FALSE(blob.IsAlive());
    // Destroying the bundle object itself must not reach the assets it let go of.
    bundle.reset();
    EXPECT_TRUE(greeting.IsAlive());
    EXPECT_EQ(held->GetText(), "hello");
    held.reset();
    // One of two holders is gone, so the asset has to survive until `second` lets go as well.
    EXPECT_TRUE(greeting.IsAlive());
    second.reset();
    EXPECT_FALSE(greeting.IsAlive());
}

TEST(ContentBundleTest, UnloadDestroyingKillsTheLoadedAssetsEvenWhenHeld) {
    TempFolder temp;
    WriteContent(temp.Path() / "src");
    PackedBundle packed = PackBundle(temp.Path() / "src", temp.Path() / "b.bundle");
    std::unique_ptr<ContentBundle> bundle = ContentBundle::OpenFile("b", packed.bundleFile);
    std::shared_ptr<TextAsset> held = bundle->LoadAsset<TextAsset>("Greeting");
    Ref<TextAsset> greeting(held.get());
    // Unlike `Unload(false)`, this ends the assets whoever holds them.
    bundle->Unload(true);
    EXPECT_TRUE(bundle->IsUnloaded());
    EXPECT_EQ(bundle->LoadAsset("Blob"), nullptr);
    EXPECT_FALSE(greeting.IsAlive());
    // `held` still owns the memory, so the call on it is valid: the object is marked destroyed and
    // references to it are dead, but its storage stays until the last pointer goes.
    EXPECT_TRUE(held->IsDestroyed());
}

// A content record that names another asset, as catalogues do.
class TruckRecord : public Object {
public:
    float Speed = 0;
    std::vector<std::string> Colours;
    // Elsewhere in these tests a reference does not keep its target alive. A record loaded from a
    // bundle is nevertheless expected to keep this sprite, which is checked after the bundle is
    // gone.
    Ref<Sprite> Icon;

    // The names given here are the keys under "fields" in the record's JSON, so renaming one means
    // changing the test's record text as well.
    static void Describe(TypeBuilder<TruckRecord>& t) {
        t.Field("Speed", &TruckRecord::Speed);
        t.Field("Colours", &TruckRecord::Colours);
        t.Field("Icon", &TruckRecord::Icon);
    }
};

// A kind a higher library adds to the table, as settings and localization sets are.
class Shout : public TextAsset {
public:
    using TextAsset::TextAsset;
};

TEST(ContentBundleTest, EveryAssetKindLoadsFromABundleThroughTheProgramsTable) {
    TempFolder temp;
    const std::filesystem::path source = temp.Path() / "src";
    // "Hello" reads the same file as "Greeting" through another kind. It stands last, at index 8
    // counted from 0, and the refusal expected at the end of the test quotes that index.
    WriteText(source / "assets.json", R"({ "assets": [
        { "name": "Greeting", "type": "Text", "file": "greeting.txt" },
        { "name": "Blob", "type": "Data", "file": "blob.bin" },
        { "name": "Atlas", "type": "Texture", "file": "atlas.png" },
        { "name": "Horn", "type": "Audio", "file": "horn.wav" },
        { "name": "Icon", "type": "Sprite", "file": "icon.sprite.json" },
        { "name": "Truck", "type": "Record", "file": "truck.record.json" },
        { "name": "Garage", "type": "Scene", "file": "scenes/Garage.scene.json" },
        { "name": "Rounded", "type": "Font", "file": "rounded.ttf" },
        { "name": "Hello", "type": "Shout", "file": "greeting.txt" } ] })");
    WriteText(source / "greeting.txt", "hello");
    WriteBytes(source / "blob.bin", {1, 2, 3});
    Texture2D atlas("atlas", 4, 2);
    // Pixel (3, 1) is the far corner of the 4 x 2 atlas and lies inside the sprite's rectangle,
    // which covers columns 2 to 3 and rows 0 to 1.
    atlas.SetPixel(3, 1, Color32(0, 0, 255, 255));
    WriteBytes(source / "atlas.png", atlas.EncodeToPng());
    // 0x4000 is 16384, and 16384 / 32768 = 0.5, the single sample the clip is expected to hold.
    WriteBytes(source / "horn.wav", Testing::Wav({1, 1, 8000, 16}, Testing::Le({0x4000}, 2)));
    // The border is read back as a vector in the order left, bottom, right, top, so left 1 and top
    // 1 become {1, 0, 0, 1}.
    WriteText(source / "icon.sprite.json", R"({ "texture": "Atlas",
        "rect": { "x": 2, "y": 0, "width": 2, "height": 2 },
        "border": { "left": 1, "bottom": 0, "right": 0, "top": 1 } })");
    WriteText(source / "truck.record.json", R"({ "type": "Test.TruckRecord", "library": "Test",
        "fields": { "Speed": 4.5, "Colours": ["red", "blue"], "Icon": { "asset": "Icon" } } })");
    WriteText(source / "scenes/Garage.scene.json", R"({ "objects": [] })");
    // The length 12 is given because the literal starts with a zero byte, at which a plain C
    // string would end. With the 16 letters the file has 28 bytes, and the font must return them
    // unchanged.
    const std::string font = std::string("\0\1\0\0\0\1\0\0\0\0\0\0", 12) + std::string(16, 'g');
    WriteText(source / "rounded.ttf", font);
    PackedBundle packed = PackBundle(source, temp.Path() / "garage.bundle");

    TypeRegistry types;
    // Library and type name have to match the "library" and "type" of the record file, or the
    // record cannot be created.
    types.Register<TruckRecord>("Test", "Test.TruckRecord");
    AssetLoaders loaders(types);
    // The added "!" tells this loader apart from the one for "Text": the same file gives "hello"
    // as "Greeting" and "hello!" as "Hello".
    loaders.Register("Shout", [](const AssetSource& asset) {
        return std::make_unique<Shout>(asset.Name(), std::string(asset.Bytes()) + "!");
    });
    std::unique_ptr<ContentBundle> bundle =
        ContentBundle::OpenFile("garage", packed.bundleFile, {}, loaders);
    LogCapture log;
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("Greeting")->GetText(), "hello");
    EXPECT_EQ(bundle->LoadAsset<DataAsset>("Blob")->GetBytes(),
              (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(bundle->LoadAsset<Texture2D>("Atlas")->GetPixel(3, 1), Color32(0, 0, 255, 255));
    EXPECT_EQ(bundle->LoadAsset<AudioClip>("Horn")->GetData(), std::vector<float>{0.5f});
    std::shared_ptr<Sprite> icon = bundle->LoadAsset<Sprite>("Icon");
    ASSERT_NE(icon, nullptr);
    // The sprite names its texture by asset name, and the lookup has to end at the bundle's own
    // "Atlas" object, not at a second copy.
    EXPECT_EQ(icon->GetTexture(), bundle->LoadAsset("Atlas").get());
    EXPECT_EQ(icon->GetRect(), (Rect{2, 0, 2, 2}));
    EXPECT_EQ(icon->GetBorder(), (Vector4{1, 0, 0, 1}));
    std::shared_ptr<TruckRecord> truck = bundle->LoadAsset<TruckRecord>("Truck");
    ASSERT_NE(truck, nullptr);
    EXPECT_EQ(truck->GetName(), "Truck");
    EXPECT_EQ(truck->Speed, 4.5f);
    EXPECT_EQ(truck->Colours, (std::vector<std::string>{"red", "blue"}));
    EXPECT_EQ(truck->Icon.Get(), icon.get());
    // Scenes are listed by their file path from the listing, not by the asset name "Garage".
    EXPECT_EQ(bundle->GetAllScenePaths(), std::vector<std::string>{"scenes/Garage.scene.json"});
    std::shared_ptr<SceneAsset> garage = bundle->LoadAsset<SceneAsset>("Garage");
    ASSERT_NE(garage, nullptr);
    EXPECT_EQ(garage->GetPath(), "scenes/Garage.scene.json");
    EXPECT_EQ(garage->GetText(), R"({ "objects": [] })");
    EXPECT_EQ(bundle->LoadAsset<Font>("Rounded")->GetBytes(),
              std::vector<std::uint8_t>(font.begin(), font.end()));
    EXPECT_EQ(bundle->LoadAsset<Shout>("Hello")->GetText(), "hello!");
    EXPECT_TRUE(log.Texts(LogType::Error).empty());

    // The record holds its sprite, and the sprite its texture, past the bundle.
    Ref<Texture2D> texture(icon->GetTexture());
    icon.reset();
    bundle->Unload(false);
    bundle.reset();
    ASSERT_TRUE(truck->Icon.IsAlive());
    EXPECT_TRUE(texture.IsAlive());
    EXPECT_EQ(truck->Icon->GetTexture()->GetPixel(3, 1), Color32(0, 0, 255, 255));
    // The record was the last owner, so releasing it must free the whole chain; a texture still
    // alive here would be a leak.
    truck.reset();
    EXPECT_FALSE(texture.IsAlive());

    // A table without the kind refuses the bundle whole, as it cannot read it.
    AssetLoaders engineOnly(types);
    try {
        ContentBundle::OpenFile("garage", packed.bundleFile, {}, engineOnly);
        ADD_FAILURE() << "a bundle of an unknown kind opened";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "bundle 'garage': entry 8: unknown asset type 'Shout'");
    }
}

TEST(ContentBundleTest, AnAssetThatDoesNotDecodeIsOneLineNamingBundleFileAndPlace) {
    std::vector<std::uint8_t> bytes = Zip({{"assets.json", R"({ "assets": [
        { "name": "Truck", "type": "Record", "file": "truck.json" },
        { "name": "Blob", "type": "Data", "file": "truck.json" } ] })"},
                                           {"truck.json", R"({ "type": 5 })"}});
    // Opening succeeds although truck.json is no valid record, because contents are decoded only
    // when an asset is loaded.
    std::unique_ptr<ContentBundle> bundle = ContentBundle::OpenBytes("trucks", bytes);
    LogCapture log;
    EXPECT_EQ(bundle->LoadAsset("Truck"), nullptr);
    // The same file loads as "Data", which takes the bytes as they are, so one asset that fails
    // does not spoil the others in its bundle.
    EXPECT_NE(bundle->LoadAsset("Blob"), nullptr);
    // All three faults of the record come in one log entry, joined by line breaks, instead of
    // stopping at the first.
    EXPECT_EQ(log.Texts(LogType::Error),
              std::vector<std::string>{
                  "[Bundle]: cannot load 'Truck' from 'trucks' (truck.json): type: expected a "
                  "text, not an integer\nlibrary: missing (expected a text)\nfields: missing "
                  "(expected an object)"});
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

    // `fault` is a part of the message, not the whole of it. Half an archive is unreadable because
    // a zip keeps its central directory at the end.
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
    // The refusal must come without leaving a bundle file behind, which a later step could take
    // for a finished one.
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "bad.bundle"));
    WriteText(temp.Path() / "bad/assets.json",
              R"({ "assets": [ { "name": "A", "type": "Mesh", "file": "../x" } ] })");
    EXPECT_THROW(PackBundle(temp.Path() / "bad", temp.Path() / "bad.bundle"), std::runtime_error);
}

TEST(ContentBundleTest, BundleWhoseFilesDecompressPastTheTotalLimitIsRefused) {
    // Three files of 100 bytes, each under the entry limit; "C" lists a file twice over, as it is
    // loaded twice.
    const std::string manifest = R"({ "assets": [
        { "name": "A", "type": "Data", "file": "a.bin" },
        { "name": "B", "type": "Data", "file": "b.bin" },
        { "name": "C", "type": "Data", "file": "a.bin" } ] })";
    const std::string hundred(100, 'x');
    std::vector<std::uint8_t> bytes =
        Zip({{"assets.json", manifest}, {"a.bin", hundred}, {"b.bin", hundred}});
    // The listing counts towards the total as well as the three loads of 100 bytes. Counting a.bin
    // once would give only 200, and the `all - 1` case would then open.
    const std::uint64_t all = manifest.size() + 300;
    struct Case {
        std::uint64_t total;
        // A total equal to the limit still opens and one byte less does not. With 150 beyond the
        // listing the first file fits and the second crosses the limit (200 > 150); with 10 the
        // listing alone is already too large.
        bool opens;
    } cases[] = {{all, true}, {all - 1, false}, {manifest.size() + 150, false}, {10, false}};
    for (const Case& c : cases) {
        // The first number limits a single entry and the second the whole bundle. At 1000 the
        // entry limit is out of the way, so only the total can cause the refusal.
        std::string fault = OpenFault(bytes, ContentBundleLimits{1000, c.total});
        if (c.opens) {
            EXPECT_EQ(fault, "") << c.total;
        } else {
            EXPECT_EQ(fault, "bundle 'b': its files decompress to more than " +
                                 std::to_string(c.total) + " bytes, the limit for one bundle")
                << c.total;
        }
    }
    // At the exact limit the bundle is also usable: "C" loads all 100 bytes of the file it shares
    // with "A".
    std::unique_ptr<ContentBundle> bundle = ContentBundle::OpenBytes("b", bytes, {1000, all});
    EXPECT_EQ(bundle->LoadAsset<DataAsset>("C")->GetBytes().size(), 100u);
    EXPECT_EQ(ContentBundleLimits().TotalBytes, MAX_BUNDLE_TOTAL_BYTES);
}

TEST(ContentBundleTest, ManifestOfWrongTypesOrTooDeepIsRefusedNamingThePlace) {
    struct Case {
        const char* name;
        std::string manifest;
        const char* fault;
    } cases[] = {
        {"a list", "[1]", "assets.json: (root): expected an object"},
        {"no assets", "{}", "assets.json: assets: missing"},
        {"assets a text", R"({"assets": "a"})", "assets.json: assets: expected a list"},
        {"entry a number", R"({"assets": [7]})", "assets.json: assets[0]: expected an object"},
        {"name a number", R"({"assets": [{"name": 1, "type": "Data", "file": "a.bin"}]})",
         "assets.json: assets[0].name: expected a text"},
        {"file missing", R"({"assets": [{"name": "A", "type": "Data"}]})",
         "assets.json: assets[0].file: missing"},
        {"too deep", R"({"assets": [{"name": "A", "x": )" + std::string(200, '[') + "}]}",
         "assets.json: "},
        {"not JSON", "{\"assets\": [", "assets.json: "},
    };
    for (const Case& c : cases) {
        std::string fault =
            OpenFault(Zip({{"assets.json", c.manifest}, {"a.bin", "a"}}), ContentBundleLimits{});
        // The fault has to begin with the bundle's name and then the place; text after that may
        // vary.
        EXPECT_EQ(fault.rfind(std::string("bundle 'b': ") + c.fault, 0), 0u)
            << c.name << ": " << fault;
        // A listing fault must fit on one line, unlike the joined faults of a record that fails to
        // decode.
        EXPECT_EQ(fault.find('\n'), std::string::npos) << c.name;
    }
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
    // Each round cuts off everything up to and including the first line break, so after five
    // rounds the text starts at the sixth line.
    for (int i = 0; i < 5; ++i) {
        sixth = sixth.substr(sixth.find('\n') + 1);
    }
    EXPECT_EQ(sixth.substr(0, sixth.find('\n')), "  Hash: 00112233445566778899aabbccddeeff");

    // In order: cut off before "Hashes", short of its last three characters, not a manifest,
    // empty, and with a hash whose first four digits become "zz11", which is not hexadecimal. The
    // replacement works on a copy, so `text` stays intact.
    for (std::string bad : {text.substr(0, text.find("Hashes")), text.substr(0, text.size() - 3),
                            std::string("garbage"), std::string(),
                            std::string(text).replace(text.find("0011"), 4, "zz11")}) {
        EXPECT_THROW(BundleManifest::Parse(bad), std::runtime_error) << bad;
    }
}

TEST(BundleCacheTest, BundleNamesComeOnlyFromAPlainLastSegment) {
    // An empty optional means the address gives no usable name. Query and fragment are cut off
    // first and then one ".bundle" ending, so "trucks?v=2#top" gives "trucks" and "lang.en.bundle"
    // keeps its inner dot. A backslash or colon in the last segment rejects it, as do "." and
    // "..", while a mere leading dot is allowed.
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
    // The hashes differ only in the last digit, so a cache that compared just part of them would
    // mix the versions up.
    Hash128 one = *Hash128::Parse("0000000000000000000000000000000a");
    Hash128 two = *Hash128::Parse("0000000000000000000000000000000b");
    std::vector<std::uint8_t> bytes{1, 2};

    EXPECT_TRUE(cache.Store("trucks", one, bytes));
    EXPECT_TRUE(cache.Store("trucks", two, bytes));
    EXPECT_TRUE(cache.Store("lang", one, bytes));
    EXPECT_TRUE(cache.IsVersionCached("trucks", one));
    EXPECT_TRUE(cache.IsVersionCached("trucks", two));
    // "lang" was stored under the first hash only. A hash known for "trucks" must not count for
    // another name.
    EXPECT_FALSE(cache.IsVersionCached("lang", two));
    EXPECT_EQ(ReadBytes(*cache.FindVersion("trucks", one)), bytes);

    // Removes both versions of "trucks" at once, while "lang" stays although it shares a hash with
    // one of them.
    EXPECT_TRUE(cache.ClearAllCachedVersions("trucks"));
    EXPECT_FALSE(cache.IsVersionCached("trucks", one));
    EXPECT_FALSE(cache.IsVersionCached("trucks", two));
    EXPECT_TRUE(cache.IsVersionCached("lang", one));

    LogCapture log;
    EXPECT_FALSE(cache.Store("..", one, bytes));
    EXPECT_EQ(log.Texts(LogType::Error),
              std::vector<std::string>{"[BundleCache]: refused to store a bundle named '..'"});
    // As a folder name ".." would lead out of the cache folder, so clearing it has to be refused
    // as well; the check that "lang" still exists shows nothing was removed.
    EXPECT_FALSE(cache.ClearAllCachedVersions(".."));
    EXPECT_TRUE(std::filesystem::exists(temp.Path() / "Cache" / "lang"));
    EXPECT_GE(GetFreeDiskSpaceMegabytes(temp.Path()), 0);
}

TEST(BundleCacheTest, AWriteThatFailsLogsTheFileAndTheSystemsReason) {
    TempFolder temp;
    BundleCache cache(temp.Path() / "Cache");
    Hash128 hash = *Hash128::Parse("0000000000000000000000000000000a");
    std::vector<std::uint8_t> bytes{1, 2, 3};
    // A folder (not empty) where the version goes: renaming the written file over it fails.
    std::filesystem::path file = temp.Path() / "Cache" / "trucks" / (hash.ToString() + ".bundle");
    std::filesystem::create_directories(file / "in-the-way");
    // And a temporary file that an interrupted write left, which the next write clears.
    std::filesystem::path left = file;
    // The name is the target's own name, the shared infix and a random-looking ending, appended
    // without a separator so that the file lies beside the target.
    left += std::string(TEMPORARY_FILE_INFIX) + "a1B2c3";
    std::ofstream(left) << "half";

    LogCapture log;
    EXPECT_FALSE(cache.Store("trucks", hash, bytes));
    EXPECT_EQ(log.Texts(LogType::Error),
              std::vector<std::string>{"[BundleCache]: cannot write " + file.string() +
                                       ": Is a directory"});
    // Something exists at the version's path, but a folder there must not pass for a cached
    // bundle.
    EXPECT_FALSE(cache.IsVersionCached("trucks", hash));
    std::vector<std::filesystem::path> beside;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
        beside.push_back(entry.path());
    }
    // Only the blocking folder is left, so both the old temporary file and the one written by the
    // failed store have been cleared away.
    EXPECT_EQ(beside, std::vector<std::filesystem::path>{file});

    // The folder going away afterwards is named as well.
    std::filesystem::remove_all(temp.Path() / "Cache");
    // Drops the rename error, so that the last check sees only what the next store logs.
    log.Clear();
    // The cache was ready when it was made, so the lost folder has to be noticed at the time of
    // storing and kept as the `Problem` text.
    EXPECT_FALSE(cache.Store("trucks", hash, bytes));
    EXPECT_EQ(cache.Problem(), "the bundle cache folder " + (temp.Path() / "Cache").string() +
                                   " is unusable: No such file or directory");
    EXPECT_EQ(log.Texts(LogType::Error),
              std::vector<std::string>{"[BundleCache]: " + cache.Problem()});
}

TEST(BundleCacheTest, WithoutATemporaryFolderTheDefaultCacheIsNotReadyAndSaysWhy) {
    TempFolder temp;
    const char* old = std::getenv("TMPDIR");
    // Copied because the pointer from `getenv` may no longer be valid after the variable is
    // changed. `old` itself is later used only to tell an unset variable from an empty one.
    std::string kept = old != nullptr ? old : "";
    ::setenv("TMPDIR", (temp.Path() / "missing").c_str(), 1);
    LogCapture log;
    BundleCache cache = BundleCache::InTemporaryFolder();
    // Restored before the checks, so that the cache below and later tests in the same process see
    // the usual folder again.
    if (old != nullptr) {
        ::setenv("TMPDIR", kept.c_str(), 1);
    } else {
        ::unsetenv("TMPDIR");
    }
    EXPECT_FALSE(cache.IsReady());
    EXPECT_EQ(cache.Problem(), "no temporary folder to keep bundles in: No such file or directory");
    EXPECT_EQ(log.Texts(LogType::Error).size(), 1u);

    BundleCache usual = BundleCache::InTemporaryFolder();
    EXPECT_TRUE(usual.IsReady());
    // The standard library call also follows TMPDIR on POSIX systems, so this holds wherever the
    // tests are run.
    EXPECT_EQ(usual.WriteFolder(), std::filesystem::temp_directory_path() / "BundleCache");
}

} // namespace
} // namespace Engine
