/*
 * Drives ExternalResourceManager against the loopback server and checks what it returns, caches,
 * records, logs and requests for bundles, texts, JSON, pictures, videos and packs. Most results
 * are a pair: the content, and a flag that tells a cached or fallback copy from a fresh one. A
 * typical test serves a file, runs a fetch, then removes or changes the file and fetches again to
 * see the fallback. Hit counts show whether a transfer took place, and cache files are read
 * directly from disk. Except where the uninitialised state is the point, Initialize comes before
 * the first fetch.
 */
#include "app/Core/Utils/Security.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture2D.h"
#include "engine/storage/Application.h"
#include "engine/text/Format.h"
#include "tests/app/Core/ExternalResourceManager/ExternalResourceManagerFixture.h"

#include <algorithm>
#include <cmath>

namespace ExternalResourcesTests {
namespace {

using Engine::Hash128;
using Engine::LogType;

// Well formed, so it parses, but not the hash of the bundle it is put against in the mismatch
// test.
constexpr const char* OTHER_HASH = "0123456789abcdef0123456789abcdef";

// The record's text as stored (enciphered unless the switches say otherwise), deciphered.
std::string StoredRecord() {
    return Quelmar::Utils::Security::DecryptString(
        Engine::Preferences::Shared().GetString("ExternalResources", ""));
}

std::string HelloOf(const ExternalResourceManager::BundleResult& result) {
    // Two different texts stand for failure, so a failed comparison shows whether the bundle
    // itself or only its asset was missing.
    if (result.first == nullptr) {
        return "<none>";
    }
    auto text = result.first->LoadAsset<Engine::TextAsset>("Hello");
    return text == nullptr ? "<no asset>" : text->GetText();
}

// --- Manifest hashes and keys ---------------------------------------------------------------

TEST(ExternalResourceManagerNames, TheManifestHashIsTheSixthLinesSecondPieceAndAnyTextIsSafe) {
    const std::string hash = "0123456789ABCDEF0123456789abcdef";
    // Five complete lines, so whatever a case appends becomes the sixth line, the one the hash is
    // read from.
    const std::string head = "ManifestFileVersion: 1\nBundle: a\nSize: 1\nAssets: 1\nHashes:\n";
    struct Case {
        std::string manifest;
        // Two kinds of failure are kept apart. With no sixth line, or no ':' in it, the result is
        // a hash of 32 zeros; with a second piece that is not 32 hex digits, such as the 31-digit
        // one, there is no value at all.
        std::optional<std::string> expected; // none: an invalid hash
    } cases[] = {
        {head + "  Hash: " + hash + "\nNames:\n- A\n", hash},
        {head + "  Hash: " + hash + "\r\n", hash},          // a CR line end is trimmed
        {head + "  Hash:\t" + hash + " : more", hash},      // up to the next ':'
        {head + "  Hash: " + hash, hash},                   // no line feed at the end
        {"a\nb\nc\nd\ne", std::string(32, '0')},            // fewer than six lines
        {head + "  no colon here\n", std::string(32, '0')}, // the sixth line has no ':'
        {"", std::string(32, '0')},
        {head + "  Hash: not-a-hash\n", std::nullopt},
        {head + "  Hash: " + hash.substr(0, 31) + "\n", std::nullopt},
        {head + "  Hash: \n", std::nullopt},
        {head + std::string("  Hash: \xff\xfe\x00\x01", 12) + "\n", std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<Hash128> parsed = ExternalResourceManager::GetHashFromManifest(c.manifest);
        if (!c.expected.has_value()) {
            EXPECT_FALSE(parsed.has_value()) << c.manifest;
            continue;
        }
        ASSERT_TRUE(parsed.has_value()) << c.manifest;
        // The expected text is parsed and printed again, so the mixed upper and lower case of
        // `hash` does not matter to the comparison.
        EXPECT_EQ(parsed->ToString(), Hash128::Parse(*c.expected)->ToString()) << c.manifest;
    }
}

// The query and fragment go before the extension does: "trucks.bundle?v=2#top" becomes
// "trucks.bundle" and then "trucks". A trailing slash or a last segment of ".." leaves an empty
// key, and an address with an empty key is not cached, as a later test shows.
TEST(ExternalResourceManagerNames, TheKeyOfAnAddressIsItsLastSegmentWithoutExtension) {
    struct Case {
        std::string url;
        std::string key;
    } cases[] = {
        {"http://host/a/b/trucks.bundle", "trucks"},
        {"https://host/x/trucks.bundle?v=2#top", "trucks"},
        {"file:///games/shipped/cars", "cars"},
        {"http://host/pics/my-pic.png", "my-pic"},
        {"http://host/dir/", ""},
        {"http://host/a/..", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExternalResourceManager::GetFileNameFromUrl(c.url), c.key) << c.url;
    }
}

// --- Record and initialisation ----------------------------------------------------------------

using ExternalResourceManagerTest = ManagerTest;

TEST_F(ExternalResourceManagerTest, AnUnreadableRecordIsReplacedByAnEmptyOneAtInitialization) {
    // Saved and then dropped from memory, so the broken text has to come back from storage. The
    // fixture has already created the manager, but the record is dealt with only in
    // Initialization.
    Engine::Preferences::Shared().SetString("ExternalResources", "{not json");
    Engine::Preferences::Shared().Save();
    Engine::Preferences::ResetShared();
    EXPECT_FALSE(Manager().IsInitialized());
    Initialize();
    EXPECT_TRUE(Manager().IsInitialized());
    EXPECT_EQ(StoredRecord(), R"({"CachedBundlesHash":[]})");
    // Initialization puts a cache of its own in place of the fixture's default one. New bundles go
    // to data/Cache, and the second folder searched is the default cache's.
    EXPECT_EQ(Engine::BundleCache::Current().WriteFolder(), temp.Path() / "data" / "Cache");
    EXPECT_EQ(Engine::BundleCache::Current().Folders().size(), 2u) << "the default stays searched";
}

TEST_F(ExternalResourceManagerTest, TheRecordKeepsTheVersionLoadedFromEachAddress) {
    Initialize();
    Packed v1 = Pack("trucks", "one");
    Serve("trucks", v1);
    ExternalResourceManager::BundleResult loaded =
        Run(Manager().GetContentBundle(Url("b/trucks.bundle"), nullptr));
    EXPECT_EQ(HelloOf(loaded), "one");
    // The whole text is compared, so the order of the keys and the absence of blanks count as well
    // as the values.
    EXPECT_EQ(StoredRecord(), R"({"CachedBundlesHash":[{"Url":")" + Url("b/trucks.bundle") +
                                  R"(","Hash128":")" + v1.hash.ToString() + R"("}]})");
    // The same version again is already recorded: the record is not written again (the stored
    // text, changed behind the manager's back, stays as it is).
    Engine::Preferences::Shared().SetString("ExternalResources", "untouched");
    EXPECT_EQ(HelloOf(Run(Manager().GetContentBundle(Url("b/trucks.bundle"), nullptr))), "one");
    EXPECT_EQ(Engine::Preferences::Shared().GetString("ExternalResources", ""), "untouched");

    // A stored text that is no hash names no version: without a manifest nothing is served.
    Engine::Preferences::Shared().SetString("ExternalResources",
                                            R"({"CachedBundlesHash":[{"Url":")" +
                                                Url("b/trucks.bundle") + R"(","Hash128":"zz"}]})");
    Engine::Preferences::Shared().Save();
    // The running manager keeps its record in memory, as the "untouched" check showed, so only a
    // new instance reads the altered text. The new instance also needs its free space measure set
    // again.
    ExternalResourceManager::ResetInstance();
    Manager().SetFreeSpaceMeasure([] { return 1000; });
    Initialize();
    // With the manifest gone, the record is the one place left that could name a version, and "zz"
    // does not parse as a hash.
    served.Remove("b/trucks.bundle.manifest");
    ExternalResourceManager::BundleResult none =
        Run(Manager().GetContentBundle(Url("b/trucks.bundle"), nullptr));
    EXPECT_EQ(none.first, nullptr);
    EXPECT_FALSE(none.second);
}

// --- Content bundles --------------------------------------------------------------------------

TEST_F(ExternalResourceManagerTest, BundlesComeInTheManifestsVersionFromTheCacheOrTheLastLoaded) {
    Initialize();
    const std::string url = Url("b/trucks.bundle");

    // Never loaded and no manifest: nothing, and no transfer at all.
    ExternalResourceManager::BundleResult never = Run(Manager().GetContentBundle(url, nullptr));
    EXPECT_EQ(never.first, nullptr);
    EXPECT_FALSE(never.second);
    EXPECT_EQ(served.Hits("GET", "b/trucks.bundle"), 0);
    EXPECT_EQ(served.Hits("HEAD", "b/trucks.bundle"), 0);
    EXPECT_FALSE(Run(Manager().ContentBundleIsCached(url)));

    // Downloaded once and cached.
    Packed v1 = Pack("trucks", "one");
    Serve("trucks", v1);
    ExternalResourceManager::BundleResult first = Run(Manager().GetContentBundle(url, nullptr));
    EXPECT_EQ(HelloOf(first), "one");
    EXPECT_FALSE(first.second);
    // The first load costs one GET for the bundle and one HEAD for its size; the cached load below
    // must leave both counts at 1.
    EXPECT_EQ(served.Hits("GET", "b/trucks.bundle"), 1);
    EXPECT_TRUE(Run(Manager().ContentBundleIsCached(url)));
    // The size is logged in megabytes, the byte count divided by 1048576, and computed here in
    // float as well so that the printed digits agree.
    EXPECT_TRUE(log.Contains("[ExternalResources]: free space [fits = True, size = " +
                             Engine::ToString(static_cast<float>(v1.bytes.size()) / 1048576.0f) +
                             "]"));

    // The cached version: no transfer, not even a size request.
    ExternalResourceManager::BundleResult cached = Run(Manager().GetContentBundle(url, nullptr));
    EXPECT_EQ(HelloOf(cached), "one");
    EXPECT_TRUE(cached.second);
    EXPECT_EQ(served.Hits("GET", "b/trucks.bundle"), 1);
    EXPECT_EQ(served.Hits("HEAD", "b/trucks.bundle"), 1);

    // No manifest: the version last loaded.
    served.Remove("b/trucks.bundle.manifest");
    // The bundle file is still on the server, but without a manifest the version comes from the
    // record, and that version is in the cache.
    ExternalResourceManager::BundleResult offline = Run(Manager().GetContentBundle(url, nullptr));
    EXPECT_EQ(HelloOf(offline), "one");
    EXPECT_TRUE(offline.second);

    // A newer version whose download fails: the earlier one.
    Packed v2 = Pack("trucks", "two");
    // Only the manifest moves to the new version. The bundle is taken away, so the size request
    // and the download both meet a 404.
    served.Set("b/trucks.bundle.manifest", v2.manifest);
    served.Remove("b/trucks.bundle");
    ExternalResourceManager::BundleResult failed = Run(Manager().GetContentBundle(url, nullptr));
    EXPECT_EQ(HelloOf(failed), "one");
    EXPECT_TRUE(failed.second);
    // The question is about the version the manifest names now. That is "two", so the answer is
    // false although "one" is still in the cache and was just returned.
    EXPECT_FALSE(Run(Manager().ContentBundleIsCached(url)));

    // Cleared: the record still names the version, which is downloaded again when asked for.
    Manager().ClearContentBundleCache(url);
    EXPECT_FALSE(Engine::BundleCache::Current().IsVersionCached("trucks", v1.hash));
}

TEST_F(ExternalResourceManagerTest, ABundleChangedAfterItsManifestIsRefusedAndNotCached) {
    Initialize();
    Packed packed = Pack("trucks", "one");
    served.Set("b/trucks.bundle", packed.bytes);
    std::string manifest = packed.manifest;
    const std::string real = packed.hash.ToString();
    // Both hashes are 32 characters long, so nothing else in the manifest shifts. The replace
    // needs the manifest to spell the hash as ToString does; otherwise find would give npos and
    // replace would throw.
    manifest.replace(manifest.find(real), real.size(), OTHER_HASH);
    served.Set("b/trucks.bundle.manifest", manifest);

    ExternalResourceManager::BundleResult result =
        Run(Manager().GetContentBundle(Url("b/trucks.bundle"), nullptr));
    EXPECT_EQ(result.first, nullptr);
    EXPECT_FALSE(result.second);
    // Looked up under the hash the manifest claimed: refused bytes must not stay in the cache
    // under a version they do not have, or later loads would serve them.
    EXPECT_FALSE(
        Engine::BundleCache::Current().IsVersionCached("trucks", *Hash128::Parse(OTHER_HASH)));
    // Comparing the full list also proves that the mismatch is reported once, with no second error
    // after it.
    EXPECT_EQ(log.Texts(LogType::Error),
              std::vector<std::string>{"[ExternalResources]: hash mismatch [" +
                                       Url("b/trucks.bundle") + ", expected " + OTHER_HASH +
                                       ", got " + real + "]"});
}

TEST_F(ExternalResourceManagerTest,
       NoRoomFallsBackToTheLastVersionAndThenRaisesNotEnoughDiskSpace) {
    Initialize();
    const std::string url = Url("b/trucks.bundle");
    Packed v1 = Pack("trucks", "one");
    Serve("trucks", v1);
    ASSERT_EQ(HelloOf(Run(Manager().GetContentBundle(url, nullptr))), "one");
    // The fallback must download the version again, so its transfer shows it ran first.
    Manager().ClearContentBundleCache(url);
    // The server now announces "two" but still holds the bytes of "one". The size request
    // therefore reports the size of v1, which is the number the log check at the end expects.
    served.Set("b/trucks.bundle.manifest", Pack("trucks", "two").manifest);
    // With 0 MB free, a bundle of any real size does not fit.
    SetFreeSpace(0);
    // Stays at -1 if the message never comes, which cannot be mistaken for a count of transfers.
    int transfersAtMessage = -1;
    onNoRoom = [&] { transfersAtMessage = served.Hits("GET", "b/trucks.bundle"); };

    ExternalResourceManager::BundleResult result = Run(Manager().GetContentBundle(url, nullptr));
    EXPECT_EQ(HelloOf(result), "one");
    // True although the bytes were downloaded again: the flag says this is not the version the
    // manifest asked for. The fallback download goes ahead in spite of the missing room.
    EXPECT_TRUE(result.second);
    EXPECT_EQ(noRoomMessages, 1);
    // One transfer from the first load and one from the fallback. A count of 1 would mean the
    // message was raised before the fallback had run.
    EXPECT_EQ(transfersAtMessage, 2) << "the message follows the fallback";
    EXPECT_TRUE(log.Contains("[ExternalResources]: free space [fits = False, size = " +
                             Engine::ToString(static_cast<float>(v1.bytes.size()) / 1048576.0f) +
                             "]"));
}

TEST_F(ExternalResourceManagerTest, AShippedBundleIsNeverRefusedForSpace) {
    Initialize();
    Engine::Application::SetShippedContentFolder(temp.Path() / "content" / "shipped");
    Packed packed = Pack("cars", "shipped");
    const std::filesystem::path folder = Engine::Application::ShippedContentFolder();
    WriteFile(folder / "cars.bundle", packed.bytes);
    WriteFile(folder / "cars.bundle.manifest", packed.manifest);
    // Below zero on purpose: even an unknown size, which counts as just below zero, does not fit
    // into -1.
    SetFreeSpace(-1);

    ExternalResourceManager::BundleResult shipped =
        Run(Manager().GetContentBundle("file://" + (folder / "cars.bundle").string(), nullptr));
    EXPECT_EQ(HelloOf(shipped), "shipped");
    EXPECT_FALSE(shipped.second);
    EXPECT_EQ(noRoomMessages, 0);
    // The fixture does not restore this process-wide setting, so the test has to do it, or later
    // tests would see a folder that is gone.
    Engine::Application::SetShippedContentFolder({});

    // A bundle from a server is refused.
    Serve("vans", Pack("vans", "remote"));
    ExternalResourceManager::BundleResult remote =
        Run(Manager().GetContentBundle(Url("b/vans.bundle"), nullptr));
    // This bundle was never loaded before, so there is no earlier version to fall back to and the
    // message comes with an empty result.
    EXPECT_EQ(remote.first, nullptr);
    EXPECT_EQ(noRoomMessages, 1);
}

// --- Sizes ------------------------------------------------------------------------------------

TEST_F(ExternalResourceManagerTest, SizesComeFromTheLengthHeaderAndAMissingOneFitsJustBelowZero) {
    // Sizes are in megabytes of 1048576 bytes: 1 << 20 bytes give 1.0 and 1 << 19 bytes give 0.5.
    // Both are exact in float.
    served.Set("t/mega.bin", std::string(1 << 20, 'x'));
    EXPECT_FLOAT_EQ(Run(Manager().GetSize(Url("t/mega.bin"))), 1.0f);
    const std::filesystem::path local = temp.Path() / "half.bin";
    WriteFile(local, std::string(1 << 19, 'y'));
    EXPECT_FLOAT_EQ(Run(Manager().GetSize("file://" + local.string())), 0.5f);

    // With no room at all, only a size below zero can fit, so this shows that an unknown size
    // passes the check.
    SetFreeSpace(0);
    for (const std::string& url : {server.Url("/chunked/x"), Url("t/missing")}) {
        const float size = Run(Manager().GetSize(url));
        EXPECT_LT(size, 0.0f) << url;
        EXPECT_GT(size, -1e-5f) << url;
        const std::pair<bool, float> space = Run(Manager().CheckFreeSpace(url));
        EXPECT_TRUE(space.first) << url;
    }
    EXPECT_FALSE(Run(Manager().CheckFreeSpace(Url("t/mega.bin"))).first);
    SetFreeSpace(2);
    EXPECT_TRUE(Run(Manager().CheckFreeSpace(Url("t/mega.bin"))).first);
    EXPECT_EQ(Manager().GetAvailableSpace(), 2);
}

// --- Packs and cancelling ---------------------------------------------------------------------

TEST_F(ExternalResourceManagerTest, APackFetchesEveryKindInOrderWithTheMeanProgress) {
    std::vector<float> progress;
    auto note = [&progress](float value) { progress.push_back(value); };
    ExternalResourceManager::PackRequest request{{Url("p/a.txt"), ResourceEnumType::Text}};
    // Before Initialize the answer is no value at all, which differs from the empty list an empty
    // pack gives at the end of this test.
    EXPECT_FALSE(Run(Manager().GetPack(request, note)).has_value()) << "not initialised";
    Initialize();

    Packed packed = Pack("trucks", "one");
    Serve("trucks", packed);
    served.Set("p/a.txt", "text a");
    // The lambda is called on the spot to encode a 2 by 2 picture and copy its bytes into the
    // string type the server stores.
    served.Set("p/pic.png", [] {
        std::vector<std::uint8_t> png = Engine::Texture2D("p", 2, 2).EncodeToPng();
        return std::string(png.begin(), png.end());
    }());
    served.Set("p/clip.mp4", "video bytes");
    request = {{Url("p/a.txt"), ResourceEnumType::Text},
               {Url("p/pic.png"), ResourceEnumType::Texture},
               {Url("b/trucks.bundle"), ResourceEnumType::ContentBundle},
               {Url("p/clip.mp4"), ResourceEnumType::Video}};
    std::optional<ExternalResourceManager::PackResult> result =
        Run(Manager().GetPack(request, note));
    ASSERT_TRUE(result.has_value());
    ASSERT_EQ(result->size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        // Answers come in the order of the request, each with its own address, and none is marked
        // as cached because each was fetched for the first time.
        EXPECT_EQ((*result)[i].first, request[i].first);
        EXPECT_FALSE((*result)[i].second.second);
    }
    // The content is a variant whose type follows the kind asked for. std::get throws on any other
    // type, so these lines check the kind as well as the value.
    EXPECT_EQ(std::get<std::string>((*result)[0].second.first), "text a");
    EXPECT_EQ(std::get<std::shared_ptr<Engine::Texture2D>>((*result)[1].second.first)->GetWidth(),
              2);
    EXPECT_EQ(std::get<std::shared_ptr<ContentBundleWrapper>>((*result)[2].second.first)
                  ->LoadAsset<Engine::TextAsset>("Hello")
                  ->GetText(),
              "one");
    EXPECT_EQ(ReadFile(std::get<std::filesystem::path>((*result)[3].second.first)), "video bytes");

    // Progress is the mean over the four entries, so when the first is done and the others have
    // not begun it is (1 + 0 + 0 + 0) / 4 = 0.25. That value is exact in float, so find can
    // compare for equality.
    auto quarter = std::find(progress.begin(), progress.end(), 0.25f);
    ASSERT_NE(quarter, progress.end()) << "0.25 once the first of four finished";
    EXPECT_TRUE(std::all_of(progress.begin(), quarter, [](float p) { return p < 0.25f; }));
    // Equal neighbours are allowed, but the value must never drop when the pack moves from one
    // entry to the next.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);

    // Empty: nothing fetched, nothing reported.
    progress.clear();
    std::optional<ExternalResourceManager::PackResult> empty = Run(Manager().GetPack({}, note));
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
    EXPECT_TRUE(progress.empty());
}

TEST_F(ExternalResourceManagerTest, APackStopsAtItsFirstFailureAndLeavesNoCancelBehind) {
    Initialize();
    served.Set("p/a.txt", "a");
    served.Set("p/c.txt", "c");
    ExternalResourceManager::PackRequest request{{Url("p/a.txt"), ResourceEnumType::Text},
                                                 {Url("p/b.txt"), ResourceEnumType::Text},
                                                 {Url("p/c.txt"), ResourceEnumType::Text}};
    std::optional<ExternalResourceManager::PackResult> result =
        Run(Manager().GetPack(request, nullptr));
    ASSERT_TRUE(result.has_value());
    // Only p/b.txt is missing. The result keeps what came before it, and the hit count below shows
    // that p/c.txt was never requested.
    ASSERT_EQ(result->size(), 1u);
    EXPECT_EQ((*result)[0].first, Url("p/a.txt"));
    EXPECT_EQ(served.Hits("GET", "p/c.txt"), 0);

    // The catalogue controller cancels after a failed pack; the next download is not hit.
    Manager().ClearAllRequest();
    ExternalResourceManager::TextResult next = Run(Manager().GetText(Url("p/c.txt"), nullptr));
    EXPECT_EQ(next.first, "c");
}

TEST_F(ExternalResourceManagerTest, ACancelBetweenManifestAndDownloadEndsThePackThere) {
    Initialize();
    Serve("trucks", Pack("trucks", "one"));
    served.Set("p/after.txt", "after");
    // Set before the pack starts, because the handler compares the path as soon as the HEAD
    // arrives. Holding that request stops the manager after it has read the manifest and before it
    // downloads the bundle.
    blockedHead = "b/trucks.bundle";
    ExternalResourceManager::PackRequest request{
        {Url("b/trucks.bundle"), ResourceEnumType::ContentBundle},
        {Url("p/after.txt"), ResourceEnumType::Text}};
    Engine::Task<std::optional<ExternalResourceManager::PackResult>> pack =
        Manager().GetPack(request, nullptr);
    // Waiting for the hit makes sure the cancel lands while the size request is pending, not
    // before it was sent.
    StepUntil([&] { return served.Hits("HEAD", "b/trucks.bundle") == 1; });
    Manager().ClearAllRequest();
    server.Release();
    std::optional<ExternalResourceManager::PackResult> result = Run(pack);
    ASSERT_TRUE(result.has_value());
    // A cancelled pack still has a value, holding the entries finished so far: none here, as the
    // first one was interrupted.
    EXPECT_TRUE(result->empty());
    EXPECT_EQ(served.Hits("GET", "b/trucks.bundle"), 0);
    EXPECT_EQ(served.Hits("GET", "p/after.txt"), 0);

    // The mark went with the pack.
    blockedHead.clear();
    // If the cancel mark outlived the pack, this later download would be stopped too and give
    // null.
    EXPECT_NE(Run(Manager().GetContentBundle(Url("b/trucks.bundle"), nullptr)).first, nullptr);
}

TEST_F(ExternalResourceManagerTest, ClearAllRequestOutsideAPackCancelsButArmsNothing) {
    Initialize();
    served.Set("p/slow.txt", "slow");
    served.Set("p/next.txt", "next");
    blockedHead = "p/slow.txt";
    Engine::Task<ExternalResourceManager::TextResult> slow =
        Manager().GetText(Url("p/slow.txt"), nullptr);
    // The size request is on the server and held there when the cancel comes, so there is a
    // transfer to cancel.
    StepUntil([&] { return served.Hits("HEAD", "p/slow.txt") == 1; });
    Manager().ClearAllRequest();
    server.Release();
    // The size request was cancelled: unknown, so it fits, and the text is fetched after all.
    EXPECT_EQ(Run(slow).first, "slow");
    // With no pack running, the cancel touches only what was pending and leaves the next request
    // alone.
    EXPECT_EQ(Run(Manager().GetText(Url("p/next.txt"), nullptr)).first, "next");
}

// --- Texts ------------------------------------------------------------------------------------

TEST_F(ExternalResourceManagerTest, AFailedOrEmptyTextDownloadFallsBackToTheCachedCopy) {
    Initialize();
    const std::string url = Url("t/news.txt");
    ExternalResourceManager::TextResult none = Run(Manager().GetText(url, nullptr));
    // The extra parentheses keep the comma inside the braces from being taken as a separator
    // between macro arguments.
    EXPECT_EQ(none, (ExternalResourceManager::TextResult{std::nullopt, false}));

    served.Set("t/news.txt", "fresh");
    EXPECT_EQ(Run(Manager().GetText(url, nullptr)),
              (ExternalResourceManager::TextResult{"fresh", false}));
    // The cache file is named after the key: "t/news.txt" gives "news", stored as news.text.
    EXPECT_EQ(ReadFile(CacheFile("news.text")), "fresh");
    // The overloads that take just a string_view answer at once instead of returning a task.
    EXPECT_EQ(Manager().GetText(std::string_view(url)), "fresh");
    EXPECT_EQ(Manager().GetTextFromCache("news"), "fresh");

    // The empty case gets a successful answer with no content, the other a 404. Both must return
    // the cached text with the flag set.
    for (bool empty : {true, false}) {
        if (empty) {
            served.Set("t/news.txt", "");
        } else {
            served.Remove("t/news.txt");
        }
        EXPECT_EQ(Run(Manager().GetText(url, nullptr)),
                  (ExternalResourceManager::TextResult{"fresh", true}))
            << (empty ? "empty" : "missing");
    }

    // Lack of room never falls back.
    SetFreeSpace(-1);
    served.Set("t/news.txt", "fresh");
    EXPECT_EQ(Run(Manager().GetText(url, nullptr)),
              (ExternalResourceManager::TextResult{std::nullopt, false}));
    EXPECT_EQ(noRoomMessages, 1);

    Manager().ClearTextCache(url);
    EXPECT_FALSE(std::filesystem::exists(CacheFile("news.text")));
    EXPECT_EQ(Manager().GetTextFromCache("news"), std::nullopt);
    EXPECT_EQ(Manager().GetTextFromCache("../data/Cache/news"), std::nullopt);
}

TEST_F(ExternalResourceManagerTest,
       ADownloadReplacesTheCachedTextUnlessItEqualsItWithoutTheFirstCharacter) {
    Initialize();
    const std::string url = Url("t/doc.txt");
    // A day in the past, so a rewrite gives a clearly different time even where file times are
    // coarse.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    // Traced for the first two rows: the download "hello" without its first character is "ello".
    // Cached "hello" differs from that, so the file is written again; cached "ello" equals it, so
    // the file is left alone.
    struct Case {
        std::string cached;
        std::string download;
        bool rewritten;
    } cases[] = {
        {"hello", "hello", true}, // the same text: the comparison skips its first character
        {"ello", "hello", false}, // equal to the download from its second character on
        {"hello", "jello", true}, // the first character differs, so the rest compared differs
        {"hello", "hellp", true},
        {"\xc3\xa9t\xc3\xa9", "\xc3\xa9\xc3\xa9t\xc3\xa9", false}, // a two-byte first character
    };
    for (const Case& c : cases) {
        WriteFile(CacheFile("doc.text"), c.cached);
        std::filesystem::last_write_time(CacheFile("doc.text"), old);
        served.Set("t/doc.txt", c.download);
        // The caller gets the downloaded text in every case, even when the cache file keeps a
        // different one.
        EXPECT_EQ(Run(Manager().GetText(url, nullptr)).first, c.download);
        const bool rewritten = std::filesystem::last_write_time(CacheFile("doc.text")) != old;
        EXPECT_EQ(rewritten, c.rewritten) << c.cached << " / " << c.download;
        // For the second row the file still holds "ello" although "hello" was returned, so a later
        // fallback would give the shorter text.
        EXPECT_EQ(ReadFile(CacheFile("doc.text")), c.rewritten ? c.download : c.cached);
    }
}

TEST_F(ExternalResourceManagerTest,
       ATextWithParametersIsAFormPostAndAnAddressWithoutKeyIsNotCached) {
    Initialize();
    // t/form.txt is never put on the server, since the POST route answers from the parameters. Its
    // size is therefore unknown and counts as fitting.
    EXPECT_EQ(
        Run(Manager().GetText(Url("t/form.txt"), {{"id", "7"}, {"lang", "en"}}, nullptr)).first,
        "posted id=7 lang=en");
    EXPECT_EQ(ReadFile(CacheFile("form.text")), "posted id=7 lang=en");

    served.Set("t/dir/", "listing");
    // Cleared so that the list compared below holds only what this one fetch logs.
    log.Clear();
    EXPECT_EQ(Run(Manager().GetText(Url("t/dir/"), nullptr)).first, "listing");
    EXPECT_EQ(log.Texts(LogType::Warning),
              std::vector<std::string>{"[ExternalResources]: the address names no cache file, its "
                                       "answer is not kept [" +
                                       Url("t/dir/") + "]"});
}

// A small stored type for the JSON test. Both fields have defaults, so a document that leaves one
// out shows whether the default survives.
struct Catalog {
    int Version = 0;
    std::string Name = "default";
    static constexpr Engine::StoredName<Catalog> STORED_NAME{"Test.Catalog"};
    static void Describe(Engine::TypeBuilder<Catalog>& t) {
        t.Field("Version", &Catalog::Version);
        t.Field("Name", &Catalog::Name);
    }
};

TEST_F(ExternalResourceManagerTest, JsonDocumentsReadIntoTheTypeAndBadTextGivesNoneWithItsFlag) {
    // Needed before GetJson can read the type by its description. The fixture's destructor clears
    // the global registry, so the entry does not reach other tests.
    Engine::TypeRegistry::Global().Register<Catalog>("Test");
    Initialize();
    const std::string url = Url("t/catalog.json");
    // Covers two deviations at once: "Unknown" has no field and is ignored, and "Name" is absent
    // and keeps "default".
    served.Set("t/catalog.json", R"({"Version": 3, "Unknown": true})");
    ExternalResourceManager::JsonResult<Catalog> good =
        Run(Manager().GetJson<Catalog>(url, nullptr));
    ASSERT_NE(good.first, nullptr);
    EXPECT_EQ(good.first->Version, 3);
    EXPECT_EQ(good.first->Name, "default");
    EXPECT_FALSE(good.second);

    struct Case {
        std::string text;
        // Decides where the bad text comes from. Online it is served and the flag must be false;
        // otherwise it is written to the cache, the server file goes, and the flag must be true.
        bool online;
    } cases[] = {{"{not json", true}, {R"({"Version": "three"})", true}, {"[1,", false}};
    for (const Case& c : cases) {
        // Without this, the last error could be one left over from the previous case.
        log.Clear();
        if (c.online) {
            served.Set("t/catalog.json", c.text);
        } else {
            WriteFile(CacheFile("catalog.text"), c.text);
            served.Remove("t/catalog.json");
        }
        ExternalResourceManager::JsonResult<Catalog> bad =
            Run(Manager().GetJson<Catalog>(url, nullptr));
        EXPECT_EQ(bad.first, nullptr) << c.text;
        EXPECT_EQ(bad.second, !c.online) << c.text;
        ASSERT_FALSE(log.Texts(LogType::Error).empty()) << c.text;
        // rfind with position 0 tests the start of the text only, so what follows the address is
        // left open.
        EXPECT_EQ(log.Texts(LogType::Error).back().rfind("[ExternalResources]: " + url + ": ", 0),
                  0u);
    }
    served.Remove("t/catalog.json");
    // An empty cache file counts as no text at all, so the flag is false, unlike the broken cached
    // text above.
    WriteFile(CacheFile("catalog.text"), "");
    EXPECT_EQ(Run(Manager().GetJson<Catalog>(url, nullptr)).second, false) << "no text at all";
}

// --- Pictures and videos ----------------------------------------------------------------------

TEST_F(ExternalResourceManagerTest, APictureIsKeptUnderItsKeyWithBlanksForDashes) {
    Initialize();
    const std::string url = Url("pics/my-pic.png");
    std::vector<std::uint8_t> png = Engine::Texture2D("p", 3, 2).EncodeToPng();

    ExternalResourceManager::TextureResult offline = Run(Manager().GetTexture(url, nullptr));
    EXPECT_EQ(offline.first, nullptr);
    // This differs from texts and videos, which give false when there is neither a download nor a
    // file. Callers must look at the picture before the flag.
    EXPECT_TRUE(offline.second) << "no picture and no file is (none, true)";

    served.Set("pics/my-pic.png", std::string(png.begin(), png.end()));
    ExternalResourceManager::TextureResult fetched = Run(Manager().GetTexture(url, nullptr));
    ASSERT_NE(fetched.first, nullptr);
    EXPECT_FALSE(fetched.second);
    // The key "my-pic" becomes the file name "my pic.texture".
    EXPECT_TRUE(std::filesystem::exists(CacheFile("my pic.texture")));
    ASSERT_NE(Manager().GetTexture(std::string_view(url)), nullptr);
    EXPECT_EQ(Manager().GetTexture(std::string_view(url))->GetWidth(), 3);
    // Takes the key with its dash and turns it into the file name itself, so callers never spell
    // the version with the blank.
    ASSERT_NE(Manager().GetTextureFromCache("my-pic"), nullptr);

    served.Remove("pics/my-pic.png");
    ExternalResourceManager::TextureResult cached = Run(Manager().GetTexture(url, nullptr));
    ASSERT_NE(cached.first, nullptr);
    // Checks that the file holds the 3 by 2 picture and not just some picture.
    EXPECT_EQ(cached.first->GetHeight(), 2);
    EXPECT_TRUE(cached.second);

    Manager().ClearTextureCache(url);
    EXPECT_FALSE(std::filesystem::exists(CacheFile("my pic.texture")));
    EXPECT_EQ(Manager().GetTexture(std::string_view(url)), nullptr);
}

TEST_F(ExternalResourceManagerTest, AVideoReplacesItsFileAndAFailedFetchGivesTheFileKept) {
    Initialize();
    const std::string url = Url("v/intro.mp4");
    EXPECT_EQ(Run(Manager().GetVideo(url, nullptr)),
              (ExternalResourceManager::VideoResult{std::nullopt, false}));

    served.Set("v/intro.mp4", "first");
    ExternalResourceManager::VideoResult first = Run(Manager().GetVideo(url, nullptr));
    ASSERT_TRUE(first.first.has_value());
    // A video is returned as the path of its cache file, which keeps the extension from the
    // address, unlike texts and pictures.
    EXPECT_EQ(*first.first, CacheFile("intro.mp4"));
    EXPECT_EQ(ReadFile(*first.first), "first");

    served.Set("v/intro.mp4", "second");
    EXPECT_EQ(Run(Manager().GetVideo(url, nullptr)),
              (ExternalResourceManager::VideoResult{CacheFile("intro.mp4"), false}));
    // The new content goes under the same path, so a path handed out earlier now leads to the
    // second video.
    EXPECT_EQ(ReadFile(CacheFile("intro.mp4")), "second");

    served.Remove("v/intro.mp4");
    // The failed fetch must leave the existing file in place, as its path is what is returned, now
    // with the flag set.
    EXPECT_EQ(Run(Manager().GetVideo(url, nullptr)),
              (ExternalResourceManager::VideoResult{CacheFile("intro.mp4"), true}));
    EXPECT_EQ(Manager().GetVideo(std::string_view(url)), CacheFile("intro.mp4"));
    Manager().ClearVideoCache(url);
    EXPECT_EQ(Manager().GetVideoFromCache("intro"), std::nullopt);
}

} // namespace
} // namespace ExternalResourcesTests
