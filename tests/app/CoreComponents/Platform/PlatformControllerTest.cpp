/*
 * Drives the platform controller through broadcast messages and checks what it posts back, logs,
 * caches and requests. A typical test stocks a fake server with bundles, and often a catalogue,
 * opens a scene, sends a request, steps until the answer arrives, and then reads recorders such as
 * completes, alerts and questions. Those recorders, the cache and the network type are state
 * shared within a test, so tests that loop over rows reset what they compare. Bundles must be
 * served or cached before the scene opens, because the update scans the cache and may start
 * downloads itself.
 */
#include "tests/app/CoreComponents/Platform/PlatformControllerFixture.h"

namespace PlatformControllerTests {
namespace {

using GameApp::PositionStateEnum;

// These numbers go into different slots of the catalogue entries below: SOON is the fifth value of
// a position, where ordinary ones have 1, REWARD and UNDEFINED are the sixth, and NOWHERE is the
// third value of a pack.
constexpr int SOON = 4;
constexpr int REWARD = 1;
constexpr int UNDEFINED = 5;
constexpr int NOWHERE = 3;

// --- Catalogue update ---

TEST_F(PlatformControllerTest, AFreshLoadMakesTheCatalogueCurrentAndASecondUpdateReusesIt) {
    ServeCatalogue(CatalogueJson({{1, "car", {{0, "car_en"}}}}));
    OpenScene();
    UpdateCatalogue();
    ASSERT_NE(Hub().CommonInternal().CurrentPlatform(), nullptr);
    // The flag in completes is no success flag: it is false here after a good load, false again
    // after a failed one, and true when a catalogue was already current. Success is read from
    // platformLoaded.
    EXPECT_EQ(completes, std::vector<bool>{false});
    EXPECT_EQ(platformLoaded, std::vector<bool>{true});
    EXPECT_EQ(Probe::fired, 1);
    EXPECT_EQ(localizations, 1);
    EXPECT_FALSE(progressTags.empty());
    EXPECT_EQ(progressTags.front(), "PlatformUpdate");
    EXPECT_TRUE(Logged("[Platfrom]: updated"));
    EXPECT_TRUE(Logged("[Platfrom]: starting data was load"));
    // Taken after the first load, so that the comparison further down sees only requests made by
    // the second update.
    const int manifestHits = served.Hits("GET", "android/platform/platform.manifest");

    // A reloaded main scene asks again: answered at once, nothing requested.
    CloseScene();
    OpenScene();
    // Sent without stepping afterwards: the next check holds only if the answer comes within the
    // calls already made. Waiting here would hide a reuse that had become asynchronous.
    Messages::Update::Call(std::make_shared<Messages::Update>());
    EXPECT_EQ(completes, (std::vector<bool>{false, true}));
    // Reuse still announces localization to the new scene, hence 2, while Probe::fired stays at 1
    // because that event belongs to the real load alone.
    EXPECT_EQ(localizations, 2);
    EXPECT_EQ(served.Hits("GET", "android/platform/platform.manifest"), manifestHits);
    EXPECT_EQ(Probe::fired, 1);
}

TEST_F(PlatformControllerTest, AFailedCatalogueLoadShowsItsAlertThenCompletesWithoutACatalogue) {
    // Each row pairs a way of failing with the alert and the log line it must give. With no bundle
    // the network type picks the alert; with a bundle that lacks the catalogue asset it does not,
    // which is why the third row is offline and still expects ErrorUpdatePlatform.
    struct Case {
        const char* name;
        bool withoutCatalogueAsset;
        GameApp::NetworkTypeEnum network;
        const char* alert;
        const char* line;
    };
    const Case cases[] = {
        {"no bundle, online", false, GameApp::NetworkTypeEnum::WiFi, "ErrorUpdatePlatform",
         "[Platfrom]: not updated"},
        {"no bundle, offline", false, GameApp::NetworkTypeEnum::None, "NoInternet",
         "[Platfrom]: not updated"},
        {"no catalogue asset", true, GameApp::NetworkTypeEnum::None, "ErrorUpdatePlatform",
         "[Platfrom]: failed platform in assets"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows share one server, so both the bundle and its manifest are taken away before a row
        // sets up its own failure.
        served.Remove("android/platform/platform");
        served.Remove("android/platform/platform.manifest");
        if (c.withoutCatalogueAsset) {
            ServeAt("platform/platform", Content("platform/platform"));
        }
        GameApp::NetworkType = c.network;
        // The recorders add up over the whole test; without clearing them the one-element
        // comparisons below would fail from the second row on.
        alerts.clear();
        completes.clear();
        platformLoaded.clear();
        OpenScene();
        UpdateCatalogue();
        EXPECT_EQ(Hub().CommonInternal().CurrentPlatform(), nullptr);
        EXPECT_EQ(alerts, std::vector<std::string>{c.alert});
        EXPECT_EQ(completes, std::vector<bool>{false});
        EXPECT_EQ(platformLoaded, std::vector<bool>{false});
        EXPECT_TRUE(Logged(c.line));
        EXPECT_EQ(Probe::fired, 0);
        CloseScene();
    }
}

// --- Saved states and the cache scan ---

TEST_F(PlatformControllerTest, SavedStatesAreWrittenForPositionsOfEverywherePacksOnly) {
    // Saved states are seeded before the update, so positions 4 and 5 show how an existing entry
    // is treated and the rest how a new one is made. The third argument is the last version, which
    // the update has to keep.
    GameApp::GameSaveStorage& save = Hub().GameSave();
    save.AddPositionState(4, PositionStateEnum::R, 3); // was Reward, now Free
    save.AddPositionState(5, PositionStateEnum::F, 2); // was Free, now Reward
    ServeCatalogue(CatalogueJson(
        {
            {1, "free", {}},
            {2, "reward", {}, false, 1, REWARD},
            {3, "undefined", {}, false, 1, UNDEFINED},
            {4, "now_free", {}},
            {5, "now_reward", {}, false, 1, REWARD},
            {6, "soon", {}, false, SOON},
            {7, "hidden", {}},
        },
        {{10, {1, 2, 3, 4, 5, 6}}, {11, {7}, NOWHERE}}));
    OpenScene();
    UpdateCatalogue();

    struct Expected {
        int id;
        std::optional<PositionStateEnum> state;
        int lastVersion;
    };
    // A new entry starts with last version -1, as R for a reward position and F otherwise, the
    // undefined one included. Position 4 goes from R to F and keeps version 3; position 5 was
    // already F and is not taken back to R. Position 6 is in a listed pack but is marked SOON, and
    // 7 sits only in a NOWHERE pack, so neither gets an entry.
    const Expected expected[] = {
        {1, PositionStateEnum::F, -1}, {2, PositionStateEnum::R, -1}, {3, PositionStateEnum::F, -1},
        {4, PositionStateEnum::F, 3},  {5, PositionStateEnum::F, 2},  {6, std::nullopt, 0},
        {7, std::nullopt, 0},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.id);
        GameApp::GameSaveStorage::PositionData* state = save.GetPositionState(e.id);
        // A null result means that no state was saved, which is what an empty optional in the
        // table stands for. The assert stops the test on a mismatch, before either side is
        // dereferenced.
        ASSERT_EQ(state != nullptr, e.state.has_value());
        if (state != nullptr) {
            EXPECT_EQ(state->GetState(), *e.state);
            EXPECT_EQ(state->LastVersion(), e.lastVersion);
        }
    }
}

// A position counts as cached only when several conditions hold together, so each entry below
// breaks at most one of them: 1 is SOON, 2 has only language 1 while the current one is 0, 3 lacks
// its language bundle on the device, and 4 and 5 meet them all.
TEST_F(PlatformControllerTest, TheCacheScanMarksPositionsWhoseBundleAndCurrentLanguageAreCached) {
    // Every bundle below is on the device; what differs is the position.
    for (const char* path : {"soon/soon", "soon/soon_en", "nolang/nolang", "nolang/nolang_ru",
                             "partial/partial", "server/server", "server/server_en"}) {
        ServeAt(path, Content(path));
        Cache(ServerUrl(path));
    }
    // The internal position's language is flagged as a server one, yet it is looked for beside
    // the position, in the shipped folder.
    for (const char* path : {"shipped/shipped", "shipped/shipped_en"}) {
        ShipAt(path, Content(path));
        Cache(ShippedUrl(path));
    }
    ServeAt("partial/partial_en", Content("partial/partial_en")); // served, never cached
    ServeCatalogue(CatalogueJson({
        {1, "soon", {{0, "soon_en"}}, false, SOON},
        {2, "nolang", {{1, "nolang_ru"}}},
        {3, "partial", {{0, "partial_en"}}},
        {4, "server", {{0, "server_en"}}},
        {5, "shipped", {{0, "shipped_en", false}}, true},
    }));
    // Filling the cache may itself have asked for this manifest, so the test compares with a count
    // taken before the update instead of with zero: the scan must not look up a SOON position at
    // all.
    const int soonManifest = served.Hits("GET", "android/soon/soon.manifest");
    OpenScene();
    UpdateCatalogue();

    struct Expected {
        int id;
        bool cached;
    };
    // Id 99 is not in the catalogue; asking about it must give false and not fail.
    for (const Expected& e : {Expected{1, false}, Expected{2, false}, Expected{3, false},
                              Expected{4, true}, Expected{5, true}, Expected{99, false}}) {
        SCOPED_TRACE(e.id);
        EXPECT_EQ(IsCached(e.id), e.cached);
    }
    EXPECT_EQ(served.Hits("GET", "android/soon/soon.manifest"), soonManifest);
    // The language entry is flagged as a server one, yet its position is internal, so no request
    // may go to the server for it.
    EXPECT_EQ(served.Hits("GET", "android/shipped/shipped_en.manifest"), 0);
    EXPECT_TRUE(AnyCached());
}

TEST_F(PlatformControllerTest, ClearAllExtensionDropsEveryLanguageBundleAndEveryMark) {
    for (const char* path : {"car/car", "car/car_en", "car/car_ru"}) {
        ServeAt(path, Content(path));
        Cache(ServerUrl(path));
    }
    ServeCatalogue(CatalogueJson({{1, "car", {{0, "car_en"}, {1, "car_ru"}}}}));
    OpenScene();
    UpdateCatalogue();
    ASSERT_TRUE(IsCached(1));
    // Position 7 is not in the catalogue. Marking it by message shows that the clear below drops
    // marks it could not have found by walking the catalogue.
    Messages::UpdatePositionCacheState::Call(
        std::make_shared<Messages::UpdatePositionCacheState>(7, true));
    ASSERT_TRUE(IsCached(7));

    Messages::ClearAllExtension::Call(std::make_shared<Messages::ClearAllExtension>());
    EXPECT_FALSE(IsCached(1));
    EXPECT_FALSE(IsCached(7));
    EXPECT_FALSE(AnyCached());
    // Every language's versions went, not only the current one's; the position bundle stays.
    served.Remove("android/car/car.manifest");
    served.Remove("android/car/car_en.manifest");
    served.Remove("android/car/car_ru.manifest");
    // With the manifests gone from the server, true for car/car shows that a version stored on the
    // device is enough for this check. The false answers for the two languages therefore mean that
    // their stored versions were deleted, not merely that a manifest is missing.
    EXPECT_TRUE(Run(Manager().ContentBundleIsCached(ServerUrl("car/car"))));
    EXPECT_FALSE(Run(Manager().ContentBundleIsCached(ServerUrl("car/car_en"))));
    EXPECT_FALSE(Run(Manager().ContentBundleIsCached(ServerUrl("car/car_ru"))));
}

// --- Starting content ---

TEST_F(PlatformControllerTest, AFirstLaunchOnWiFiDownloadsTheStartingPositionsOnce) {
    for (const char* path : {"car/car", "car/car_en", "bus/bus", "bus/bus_en"}) {
        ServeAt(path, Content(path));
    }
    // The last number of each position, 7 and 4, is its version. After the download the saved
    // state must carry the same number as its last version, where a state that was only created
    // has -1.
    auto catalogue = CatalogueJson(
        {{1, "car", {{0, "car_en"}}, false, 1, 0, 7}, {2, "bus", {{0, "bus_en"}}, false, 1, 0, 4}},
        {{10, {1, 2}}});
    ServeCatalogue(catalogue);
    OpenScene(R"({"Positions": [1, 2]})");
    UpdateCatalogue();

    EXPECT_TRUE(Logged("[PlatformControllerComponent]: DownloadStartingData [2/2]"));
    for (const char* path : {"car/car", "car/car_en", "bus/bus", "bus/bus_en"}) {
        // Exactly one GET per bundle: a second one would mean that the starting download fetched
        // again what it had just stored.
        EXPECT_EQ(served.Hits("GET", std::string("android/") + path), 1) << path;
    }
    EXPECT_TRUE(IsCached(1));
    EXPECT_TRUE(IsCached(2));
    EXPECT_EQ(Hub().GameSave().GetPositionState(1)->LastVersion(), 7);
    EXPECT_EQ(Hub().GameSave().GetPositionState(2)->LastVersion(), 4);
    EXPECT_EQ(contentLoaded, std::vector<bool>{true});
    EXPECT_NE(std::find(progressTags.begin(), progressTags.end(), "StartPack"), progressTags.end());
    EXPECT_EQ(completes, std::vector<bool>{false});
}

// Starting content is all or nothing: if the two numbers in the log line differ, not even the
// positions that could be downloaded are requested.
TEST_F(PlatformControllerTest, StartingContentComesDownOnlyWhenEveryListedPositionCan) {
    struct Case {
        const char* name;
        const char* starting;
        GameApp::NetworkTypeEnum network;
        // The first number in the line counts positions that can be downloaded now, the second
        // those listed. For [1, 2, 3] with 1 cached it is [2/3]; over mobile data nothing may come
        // down, so [2, 3] gives [0/2]; the unknown id 42 still counts as listed, giving [1/2].
        // Text that cannot be read as a list of integers gives [0/0].
        const char* line;
    };
    // Position 1 is cached already; 4 has no bundle for the current language and is left out.
    const Case cases[] = {
        {"one of three cached", R"({"Positions": [1, 2, 3]})", GameApp::NetworkTypeEnum::WiFi,
         "DownloadStartingData [2/3]"},
        {"mobile data", R"({"Positions": [2, 3]})", GameApp::NetworkTypeEnum::Mobile,
         "DownloadStartingData [0/2]"},
        {"an id not in the catalogue", R"({"Positions": [2, 42]})", GameApp::NetworkTypeEnum::WiFi,
         "DownloadStartingData [1/2]"},
        {"no text", nullptr, GameApp::NetworkTypeEnum::WiFi, "DownloadStartingData [0/0]"},
        {"not JSON", "{Positions", GameApp::NetworkTypeEnum::WiFi, "DownloadStartingData [0/0]"},
        {"not a list", R"({"Positions": "1"})", GameApp::NetworkTypeEnum::WiFi,
         "DownloadStartingData [0/0]"},
        {"not integers", R"({"Positions": [2, 1.5]})", GameApp::NetworkTypeEnum::WiFi,
         "DownloadStartingData [0/0]"},
        {"misspelt member", R"({"Position": [2]})", GameApp::NetworkTypeEnum::WiFi,
         "DownloadStartingData [0/0]"},
    };
    for (const char* path : {"car/car", "car/car_en", "bus/bus", "bus/bus_en", "van/van",
                             "van/van_en", "odd/odd", "odd/odd_ru"}) {
        ServeAt(path, Content(path));
    }
    Cache(ServerUrl("car/car"));
    Cache(ServerUrl("car/car_en"));
    ServeCatalogue(CatalogueJson({{1, "car", {{0, "car_en"}}},
                                  {2, "bus", {{0, "bus_en"}}},
                                  {3, "van", {{0, "van_en"}}},
                                  {4, "odd", {{1, "odd_ru"}}}}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The current platform has to be cleared along with the controller's process state: while
        // a catalogue is current, an update is answered at once and the starting content of this
        // row would not be evaluated.
        Hub().CommonInternal().SetCurrentPlatform(nullptr);
        PlatformControllerComponent::ResetProcessStateForTests();
        GameApp::NetworkType = c.network;
        log.Clear();
        contentLoaded.clear();
        OpenScene(c.starting != nullptr ? std::optional<std::string>(c.starting) : std::nullopt);
        UpdateCatalogue();
        EXPECT_TRUE(Logged(c.line));
        EXPECT_TRUE(contentLoaded.empty());
        // car/car is not in this list because it was put in the cache before the loop; the others
        // must stay untouched in every row.
        for (const char* path : {"bus/bus", "van/van", "odd/odd"}) {
            EXPECT_EQ(served.Hits("GET", std::string("android/") + path), 0) << path;
        }
        // Having no text at all also ends in [0/0] but is a normal case, so the
        // StartingDataLoading line is expected only when text was given and could not be read.
        const bool misshapen =
            std::string(c.line) == "DownloadStartingData [0/0]" && c.starting != nullptr;
        EXPECT_EQ(Logged("[PlatformControllerComponent]: StartingDataLoading:"), misshapen);
        CloseScene();
    }
}

// Unlike an unknown id, a position without the current language is dropped from both counts: [4,
// 2] becomes [1/1], so it does not hold back the download of position 2.
TEST_F(PlatformControllerTest, AStartingPositionWithoutTheCurrentLanguageIsLeftOutWithAWarning) {
    for (const char* path : {"bus/bus", "bus/bus_en", "odd/odd", "odd/odd_ru"}) {
        ServeAt(path, Content(path));
    }
    ServeCatalogue(CatalogueJson({{2, "bus", {{0, "bus_en"}}}, {4, "odd", {{1, "odd_ru"}}}}));
    OpenScene(R"({"Positions": [4, 2]})");
    UpdateCatalogue();
    EXPECT_TRUE(Logged("DownloadStartingData [1/1]"));
    EXPECT_TRUE(Logged("starting position [4] has no downloadable bundle"));
    EXPECT_TRUE(IsCached(2));
    EXPECT_FALSE(IsCached(4));
    EXPECT_EQ(served.Hits("GET", "android/odd/odd"), 0);
}

// --- Refused names ---

TEST_F(PlatformControllerTest, CatalogueNamesThatAreNoPlainFileNamesAreNeverRequested) {
    // Each name is tried twice, as the position's own name and as its language bundle's name,
    // because the two are checked in separate places of a catalogue entry. Four names give ids 1
    // to 8, and the starting list below spells out those ids, so it has to grow with this array.
    const char* names[] = {"..", "a\\b", "c:d", "e\x01"};
    std::vector<Position> positions;
    int id = 1;
    for (const char* name : names) {
        positions.push_back({id++, name, {{0, "ok_en"}}});
        positions.push_back({id++, "ok", {{0, name}}});
    }
    ServeAt("ok/ok", Content("ok/ok"));
    ServeAt("ok/ok_en", Content("ok/ok_en"));
    // The valid half of each pair is already cached, so a position left unmarked below is down to
    // its refused name and not to a missing bundle.
    Cache(ServerUrl("ok/ok"));
    Cache(ServerUrl("ok/ok_en"));
    ServeCatalogue(CatalogueJson(positions));
    OpenScene(R"({"Positions": [1, 2, 3, 4, 5, 6, 7, 8]})");
    UpdateCatalogue();
    for (int i = 1; i < id; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(IsCached(i));
        EXPECT_TRUE(Logged("[Platfrom]: position [" + std::to_string(i) + "] names bundle"));
    }
    EXPECT_TRUE(Logged("DownloadStartingData [0/0]"));

    // A screen asking for such a path gets the download failure, and nothing is requested.
    std::optional<Messages::Wrapper> answer;
    Messages::GetPositionBundle::Call(std::make_shared<Messages::GetPositionBundle>(
        "../ok", false, Messages::Callback(), Messages::CallbackOf<float>(),
        Messages::CallbackOf<Messages::Wrapper>(
            [&answer](Messages::Wrapper bundle) { answer = bundle; })));
    // The answer is an optional around a pointer, so that a null bundle, which is the expected
    // reply, can be told from no reply yet.
    StepUntil([&] { return answer.has_value(); });
    EXPECT_EQ(*answer, nullptr);
    EXPECT_EQ(alerts, std::vector<std::string>{"ErrorDownloading"});
    EXPECT_TRUE(Logged("[Platfrom]: bundle path [../ok] is not plain names"));
}

// --- Single bundles ---

TEST_F(PlatformControllerTest, ASingleBundleRequestCompletesWithTheBundleOrAfterTheAlert) {
    ServeAt("car/car", Content("car/car"));
    OpenScene();
    // Callbacks write into this struct by reference, so an Answer has to outlive its request;
    // stepping until the bundle arrives, before the scope ends, takes care of that.
    struct Answer {
        bool started = false;
        std::optional<Messages::Wrapper> bundle;
    };
    auto request = [](bool position, const std::string& name, Answer& answer) {
        Messages::Callback start([&answer] { answer.started = true; });
        Messages::CallbackOf<Messages::Wrapper> complete(
            [&answer](Messages::Wrapper bundle) { answer.bundle = bundle; });
        if (position) {
            Messages::GetPositionBundle::Call(std::make_shared<Messages::GetPositionBundle>(
                name, false, start, Messages::CallbackOf<float>(), complete));
        } else {
            Messages::GetExtensionBundle::Call(std::make_shared<Messages::GetExtensionBundle>(
                name, false, start, Messages::CallbackOf<float>(), complete));
        }
    };
    Answer found;
    request(true, "car/car", found);
    StepUntil([&] { return found.bundle.has_value(); });
    EXPECT_TRUE(found.started);
    ASSERT_NE(*found.bundle, nullptr);
    EXPECT_FALSE((*found.bundle)->IsEmpty());
    (*found.bundle)->Unload(true);
    EXPECT_TRUE(alerts.empty());

    Answer missing;
    // car/car_en is never served, so this request fails. The completion must still run, with a
    // null bundle, or a waiting screen would hang.
    request(false, "car/car_en", missing);
    StepUntil([&] { return missing.bundle.has_value(); });
    EXPECT_EQ(*missing.bundle, nullptr);
    EXPECT_EQ(alerts, std::vector<std::string>{"ErrorDownloading"});
}

// --- Pack downloads ---

TEST_F(PlatformControllerTest, APackDownloadGivesTheBundlesInRequestOrderOrFailsWhole) {
    for (const char* path : {"car/car", "car/car_en", "bus/bus"}) {
        ServeAt(path, Content(path));
    }
    // This bundle exists only in the shipped folder; the true flag in its request sends the loader
    // there instead of to the server.
    ShipAt("van/van_en", Content("van/van_en"));
    OpenScene();
    auto whole = DownloadPack(
        {{"car/car", false}, {"car/car_en", false}, {"bus/bus", false}, {"van/van_en", true}});
    StepUntil([&] { return whole->done; });
    EXPECT_TRUE(whole->started);
    ASSERT_NE(whole->bundles, nullptr);
    ASSERT_EQ(whole->bundles->size(), 4u);
    // The fourth result answers the fourth request, the shipped one. Loading an asset from it
    // shows that it is a usable bundle and not just a filled slot.
    EXPECT_EQ((*whole->bundles)[3]->LoadAsset<Engine::Object>("Hello") != nullptr, true);
    UnloadAll(*whole);
    EXPECT_TRUE(alerts.empty());

    // Only bus/bus_en is unavailable, yet the caller gets no list at all, so it never has to deal
    // with half a pack.
    auto broken = DownloadPack({{"car/car", false}, {"bus/bus_en", false}});
    StepUntil([&] { return broken->done; });
    EXPECT_EQ(broken->bundles, nullptr);
    EXPECT_EQ(alerts, std::vector<std::string>{"ErrorDownloading"});
}

TEST_F(PlatformControllerTest, OverMobileDataThePackAsksWithTheTotalSizeFirst) {
    GameApp::NetworkType = GameApp::NetworkTypeEnum::Mobile;
    // 1.25 MiB and 0.5 MiB: the question names 1.75.
    served.Set("android/big/big", std::string(1310720, 'x'));
    // Plain filler is enough here: the question needs only the sizes, and the refusal comes before
    // any body is read.
    served.Set("android/big/big_en", std::string(524288, 'x'));
    OpenScene();
    answerYes = false;
    auto refused = DownloadPack({{"big/big", false}, {"big/big_en", false}});
    StepUntil([&] { return refused->done; });
    EXPECT_EQ(refused->bundles, nullptr);
    // The start callback belongs to the download itself, so it must not run when the user says no.
    EXPECT_FALSE(refused->started);
    // 1310720 + 524288 = 1835008 bytes, and 1835008 / 1048576 = 1.75: one question covers the sum,
    // not one per bundle.
    EXPECT_EQ(questions, std::vector<std::string>{"Download 1.75 MB?"});
    EXPECT_EQ(served.Hits("GET", "android/big/big"), 0);
    EXPECT_TRUE(alerts.empty());
}

// The tick is stored separately from the yes or no. Even a refusal with the tick sets
// DontAskUseMobile, and the next pack then downloads over mobile data without a question.
TEST_F(PlatformControllerTest, TheDontAskTickOfAnyAnswerLetsTheNextPackGoUnasked) {
    struct Case {
        const char* name;
        bool yes;
        bool dontAsk;
        bool firstGiven;
        // Counts the questions of both packs, since the list is cleared only before the first: 2
        // means both asked, 1 means only the first did.
        int secondQuestions;
    };
    const Case cases[] = {
        {"no, ask again", false, false, false, 2},
        {"no, do not ask", false, true, false, 1},
        {"yes, do not ask", true, true, true, 1},
    };
    ServeAt("car/car", Content("car/car"));
    ServeAt("car/car_en", Content("car/car_en"));
    GameApp::NetworkType = GameApp::NetworkTypeEnum::Mobile;
    OpenScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The permission outlives a pack, so the tick from the previous row would silence the
        // first question of this one.
        Hub().UserPermission().DontAskUseMobile = false;
        questions.clear();
        answerYes = c.yes;
        answerDontAsk = c.dontAsk;
        auto first = DownloadPack({{"car/car", false}, {"car/car_en", false}});
        StepUntil([&] { return first->done; });
        EXPECT_EQ(first->bundles != nullptr, c.firstGiven);
        UnloadAll(*first);
        EXPECT_EQ(Hub().UserPermission().DontAskUseMobile, c.dontAsk);

        // The second pack is answered yes so that it succeeds whether or not it asks; the number
        // of questions is then the only thing that tells the rows apart.
        answerYes = true;
        answerDontAsk = false;
        auto second = DownloadPack({{"car/car", false}, {"car/car_en", false}});
        StepUntil([&] { return second->done; });
        EXPECT_NE(second->bundles, nullptr);
        UnloadAll(*second);
        EXPECT_EQ(static_cast<int>(questions.size()), c.secondQuestions);
    }
}

TEST_F(PlatformControllerTest, ACancelWhileSizingEndsThePackWithoutADialog) {
    GameApp::NetworkType = GameApp::NetworkTypeEnum::Mobile;
    ServeAt("car/car", Content("car/car"));
    ServeAt("car/car_en", Content("car/car_en"));
    // Holds back the reply to the size request until server.Release(), which keeps the pack in its
    // sizing step for as long as the test needs.
    blockedHead = "android/car/car";
    OpenScene();
    auto pack = DownloadPack({{"car/car", false}, {"car/car_en", false}});
    // Waiting for the HEAD to reach the server makes sure that the cancel lands during sizing and
    // not before the pack has begun.
    StepUntil([&] { return served.Hits("HEAD", "android/car/car") == 1; });
    Messages::ClearAllDownloading::Call(std::make_shared<Messages::ClearAllDownloading>());
    // Released only after the cancel, so the size arrives at a pack that is already cancelled; it
    // must end there and neither ask nor download, even though the network is mobile.
    server.Release();
    StepUntil([&] { return pack->done; });
    EXPECT_EQ(pack->bundles, nullptr);
    EXPECT_TRUE(questions.empty());
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(served.Hits("GET", "android/car/car"), 0);
}

TEST_F(PlatformControllerTest, ACancelEndsEveryRunningPackWithoutAnAlert) {
    ServeAt("car/car", Content("car/car"));
    ServeAt("car/car_en", Content("car/car_en"));
    blockedHead = "android/car/car";
    OpenScene();
    auto first = DownloadPack({{"car/car", false}, {"car/car_en", false}});
    auto second = DownloadPack({{"car/car", false}, {"car/car_en", false}});
    // Two hits mean that both packs have a size request waiting, so the single cancel message has
    // to end both of them.
    StepUntil([&] { return served.Hits("HEAD", "android/car/car") == 2; });
    Messages::ClearAllDownloading::Call(std::make_shared<Messages::ClearAllDownloading>());
    server.Release();
    StepUntil([&] { return first->done && second->done; });
    EXPECT_EQ(first->bundles, nullptr);
    EXPECT_EQ(second->bundles, nullptr);
    // A failed download also gives null bundles but shows ErrorDownloading. The empty alert list
    // is what sets a cancel apart from a failure.
    EXPECT_TRUE(alerts.empty());
}

} // namespace
} // namespace PlatformControllerTests
