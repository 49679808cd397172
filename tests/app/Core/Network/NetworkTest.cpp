/*
 * Runs the request methods of Network against a loopback HTTP server and checks four outcomes: the
 * task's result, the Error messages on the event bus, the log lines and the progress values. The
 * server answers in the background while the test steps the player frame by frame, so a test
 * normally calls Finish before it reads a result. The fixture's routes imitate slow, broken,
 * chunked and large replies, and count hits where a test must prove that no request was sent. The
 * bundle cache and type registry are process-wide, so the fixture installs them and takes them
 * down again.
 */
#include "app/Core/Network/Network.h"

#include "app/Core/Messages/MessagesTypes.h"
#include "app/Core/Messages/NetworkMessages.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture2D.h"
#include "engine/bundle/BundleCache.h"
#include "engine/bundle/BundleManifest.h"
#include "engine/bundle/ContentBundle.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Debug.h"
#include "engine/player/Player.h"
#include "engine/reflect/TypeRegistry.h"
#include "runtime/Events/EventsTypes.h"
#include "runtime/Events/GlobalEvent.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempFolder.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <httplib.h>

namespace GameApp {
namespace {

using Engine::LogType;
using Engine::Task;
using Messages::Network::Error;
using std::chrono::steady_clock;

// Empties the global type registry on destruction, so registrations from one test do not reach the
// next.
struct RegistryReset {
    ~RegistryReset() { Engine::TypeRegistry::Global().Clear(); }
};

// Opened in binary mode so that no byte is translated. A file that cannot be opened gives an empty
// vector.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// A 16-bit mono clip of `frames` silent frames.
std::string Wav(std::uint32_t frames) {
    // Writes the low byte first, as WAV requires: 8000, or 0x1F40, becomes 40 1F 00 00.
    auto u32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8),
                           static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
    };
    auto u16 = [](std::uint16_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8)};
    };
    // In order: PCM format, one channel, 8000 frames per second, 16000 bytes per second, 2 bytes
    // per frame, 16 bits per sample. The byte rate is 8000 times 2, so these values must change
    // together.
    std::string fmt = u16(1) + u16(1) + u32(8000) + u32(16000) + u16(2) + u16(16);
    // Two bytes per frame, so 80 frames give 160 zero bytes.
    std::string data(frames * 2, '\0');
    std::string body = "WAVE" + std::string("fmt ") + u32(16) + fmt + "data" +
                       u32(static_cast<std::uint32_t>(data.size())) + data;
    // The size field leaves out its own eight-byte header. For 80 frames the body is 4 + 8 + 16 +
    // 8 + 160 = 196 bytes.
    return "RIFF" + u32(static_cast<std::uint32_t>(body.size())) + body;
}

class NetworkTest : public ::testing::Test {
protected:
    NetworkTest() {
        Engine::TypeRegistry& registry = Engine::TypeRegistry::Global();
        Quelmar::RegisterEventsTypes(registry);
        Messages::RegisterAppMessagesTypes(registry);
        // Keeps a copy of every Error published on the bus, so tests can check both the content
        // and the exact number.
        bus.Subscribe<Error>(Engine::Delegate<void(const Error&)>(
            [this](const Error& error) { errors.push_back(error); }));
        Engine::BundleCache::SetCurrent(&cache);
        // The routes are in place before the server starts, so no request can meet a half-filled
        // table.
        Routes(server.Http());
        server.Start();
    }
    ~NetworkTest() override {
        // The handlers use members of this fixture, and the two counters are destroyed before the
        // server member is. Stopping here ends the handlers while everything they touch still
        // exists.
        server.Stop();
        // The current cache is a plain pointer to a member about to be destroyed, so it must not
        // outlive this fixture.
        Engine::BundleCache::SetCurrent(nullptr);
    }

    void Routes(httplib::Server& http) {
        http.Get("/text", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        // The number in the path becomes the reply's status, so /status/404 answers 404 with the
        // body "nope".
        http.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("nope", "text/plain");
        });
        http.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Holds the reply until a test calls Release, which makes "still running" a state the
            // tests can rely on.
            server.WaitForRelease(std::chrono::seconds(10));
            res.set_content("late", "text/plain");
        });
        http.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
            // Announces 1000 bytes but delivers ten, so the client sees status 200 and then a body
            // that ends too early.
            res.set_content_provider(1000, "text/plain",
                                     [](std::size_t, std::size_t, httplib::DataSink& sink) {
                                         sink.write("0123456789", 10);
                                         return false; // drops the connection mid-body
                                     });
        });
        http.Get("/chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain",
                                             [](std::size_t offset, httplib::DataSink& sink) {
                                                 // The offset counts the bytes already sent. The
                                                 // calls at 0, 3 and 6 each write "abc", and the call
                                                 // at 9 ends the reply, giving nine bytes with no
                                                 // Content-Length.
                                                 if (offset < 9) {
                                                     sink.write("abc", 3);
                                                 } else {
                                                     sink.done();
                                                 }
                                                 return true;
                                             });
        });
        http.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            // 4 << 20 is 4194304 bytes, large enough to give progress reports something to
            // measure.
            res.set_content(std::string(4 << 20, 'x'), "application/octet-stream");
        });
        http.Get("/picture.png", [this](const httplib::Request&, httplib::Response& res) {
            std::vector<std::uint8_t> png = Engine::Texture2D("p", 3, 2).EncodeToPng();
            res.set_content(std::string(png.begin(), png.end()), "image/png");
        });
        http.Get("/clip.wav", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(Wav(80), "audio/wav");
        });
        http.Get(R"(/bundles/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            // Counted before the file lookup, so a 404 is a hit too. An unchanged count therefore
            // proves that the server was not asked.
            ++bundleHits;
            std::filesystem::path file = temp.Path() / "served" / req.matches[1].str();
            if (!std::filesystem::is_regular_file(file)) {
                res.status = 404;
                return;
            }
            std::vector<std::uint8_t> bytes = ReadBytes(file);
            res.set_content(std::string(bytes.begin(), bytes.end()), "application/octet-stream");
        });
        http.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            ++posts;
            // Nineteen characters hold exactly "multipart/form-data" and cut off the boundary that
            // follows, which differs between requests. The form type is shortened to
            // "application/x-www-f" for the same reason.
            std::string seen = req.get_header_value("Content-Type").substr(0, 19) + "|";
            // Parameters and files sit in maps ordered by name, so the echo is sorted by name and
            // not by the order of sending.
            for (const auto& [name, value] : req.params) {
                seen += name + "=" + value + ";";
            }
            for (const auto& [name, file] : req.files) {
                seen +=
                    name + ":" + file.filename + ":" + file.content_type + ":" + file.content + ";";
            }
            // The raw body is echoed just when nothing was parsed from it, as with JSON.
            if (req.params.empty() && req.files.empty()) {
                seen += req.body;
            }
            res.set_content(seen, "text/plain");
        });
    }

    // Runs frames until `task` completes (at most `seconds` of real time); each frame waits
    // briefly for socket activity so the test does not spin.
    template <class T>
    int Finish(const Task<T>& task, double seconds = 20.0) {
        int frames = 0;
        // The deadline turns a request that hangs into a failed expectation instead of a test run
        // that never ends.
        auto end = steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!task.IsCompleted() && steady_clock::now() < end) {
            player.Step();
            player.Http().WaitForActivity(5);
            ++frames;
        }
        EXPECT_TRUE(task.IsCompleted());
        // The frame count lets a caller put an upper bound on the number of progress reports.
        return frames;
    }

    std::vector<std::string> ErrorLines() const { return log.Texts(LogType::Error); }

    // Declared first and therefore destroyed last, after the bus and the other members that may
    // still rely on registered types.
    RegistryReset reset;
    Engine::LogCapture log;
    Engine::Player player;
    Engine::SceneObject& host = Engine::SceneObject::Create("controller");
    Quelmar::GlobalEvent& bus = host.AddComponent<Quelmar::GlobalEvent>();
    TestSupport::TempFolder temp;
    // Lives inside the temporary folder, so it has to be declared after it.
    Engine::BundleCache cache{temp.Path() / "Cache"};
    TestSupport::LoopbackServer server;
    // Atomic because the server's handlers increment it while the test reads it from its own
    // thread.
    std::atomic<int> bundleHits{0};
    std::atomic<int> posts{0};
    std::vector<Error> errors;
    Network network;
};

TEST_F(NetworkTest, FailedExchangesGiveNullOneErrorLineAndOneMessage) {
    // The code is the HTTP status, or 0 when no HTTP reply arrived. An empty error means the text
    // comes from the transfer library, so it is merely checked for not being empty.
    struct Case {
        std::string url;
        long code;
        std::string error;
    } cases[] = {
        {server.Url("/status/404"), 404, "HTTP/1.1 404 Not Found"},
        {server.Url("/status/500"), 500, "HTTP/1.1 500 Internal Server Error"},
        {server.Url("/cut"), 200, ""},      // closed mid-body: libcurl's text
        {"http://127.0.0.1:1/none", 0, ""}, // nothing listens on port 1
        {"file:///nonexistent/file.txt", 0, ""},
    };
    for (const Case& c : cases) {
        // Both records are emptied for each case, since the checks below expect exactly one entry.
        log.Clear();
        errors.clear();
        Task<std::optional<std::string>> task = network.SimpleStringRequest(c.url, nullptr);
        Finish(task);
        EXPECT_FALSE(task.Result().has_value()) << c.url;
        ASSERT_EQ(errors.size(), 1u) << c.url;
        EXPECT_EQ(errors[0].Url, c.url);
        EXPECT_EQ(errors[0].Code, c.code) << c.url;
        EXPECT_FALSE(errors[0].Message.empty());
        if (!c.error.empty()) {
            EXPECT_EQ(errors[0].Message, c.error);
        }
        // The whole line is compared, tag included, and it must carry the same text as the message
        // on the bus.
        EXPECT_EQ(ErrorLines(), std::vector<std::string>{"[Netowrk]: error request [" + c.url +
                                                         ", " + errors[0].Message + "]"});
        EXPECT_EQ(network.RunningRequestCount(), 0u);
    }
}

TEST_F(NetworkTest, TextsBytesAndChunkedRepliesArriveWhole) {
    Task<std::optional<std::string>> text =
        network.SimpleStringRequest(server.Url("/text"), nullptr);
    Task<std::optional<std::string>> chunked =
        network.SimpleStringRequest(server.Url("/chunked"), nullptr);
    Task<std::optional<std::vector<std::uint8_t>>> bytes =
        network.SimpleByteRequest(server.Url("/text"), nullptr);
    std::filesystem::path file = temp.Path() / "built-in.txt";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // request reads it.
    std::ofstream(file) << "shipped";
    Task<std::optional<std::string>> local =
        network.SimpleStringRequest("file://" + file.string(), nullptr);
    // All four requests are already started, and each stepped frame serves them together, so the
    // later calls may find their task complete.
    Finish(text);
    Finish(chunked);
    Finish(bytes);
    Finish(local);
    EXPECT_EQ(text.Result(), "hello");
    EXPECT_EQ(chunked.Result(), "abcabcabc");
    EXPECT_EQ(bytes.Result(), (std::vector<std::uint8_t>{'h', 'e', 'l', 'l', 'o'}));
    EXPECT_EQ(local.Result(), "shipped");
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(network.RunningRequestCount(), 0u);
}

TEST_F(NetworkTest, TimeOutEndsTheRequestAsAFailureAndZeroWaitsWithoutLimit) {
    auto start = steady_clock::now();
    // The last argument is the limit in seconds: 1 here, and 0 for no limit in the next request.
    // Both go to the same held route, so the limit is the sole difference.
    Task<std::optional<std::string>> limited =
        network.SimpleStringRequest(server.Url("/slow"), nullptr, 1);
    Task<std::optional<std::string>> unlimited =
        network.SimpleStringRequest(server.Url("/slow"), nullptr, 0);
    Finish(limited);
    // The 100 ms of slack allows for timer rounding; what matters is that the request did not fail
    // at once.
    EXPECT_GE(steady_clock::now() - start, std::chrono::milliseconds(900));
    EXPECT_FALSE(limited.Result().has_value());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Url, server.Url("/slow"));

    // The unlimited one is still waiting well past the other's limit.
    auto until = steady_clock::now() + std::chrono::milliseconds(700);
    // Adds 0.7 seconds to the second already spent, so the unlimited request has waited about 1.7
    // seconds when it is checked.
    while (steady_clock::now() < until) {
        player.Step();
        player.Http().WaitForActivity(5);
    }
    EXPECT_FALSE(unlimited.IsCompleted());
    server.Release();
    Finish(unlimited);
    EXPECT_EQ(unlimited.Result(), "late");
    // The late success adds no message; the one counted is still the timeout.
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(NetworkTest, ClearCancelsEveryRunningRequestWithinAFrame) {
    network.Clear(); // nothing running: nothing happens
    EXPECT_TRUE(log.Texts().empty());

    std::vector<float> progress;
    std::vector<Task<std::optional<std::string>>> tasks;
    for (int i = 0; i < 3; ++i) {
        tasks.push_back(network.SimpleStringRequest(
            server.Url("/slow"), [&progress](float value) { progress.push_back(value); }));
    }
    // These frames get the requests under way, so Clear meets running transfers.
    player.Step();
    player.Step();
    EXPECT_EQ(network.RunningRequestCount(), 3u);
    network.Clear();
    // The count drops to zero inside Clear, while the tasks themselves complete in the frame
    // stepped next.
    EXPECT_EQ(network.RunningRequestCount(), 0u);
    player.Step();
    for (const auto& task : tasks) {
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_FALSE(task.Result().has_value());
    }
    // Cancelling is not treated as a failed exchange: each request leaves one log line and one
    // warning, but no error line and no Error message.
    EXPECT_EQ(log.Texts(LogType::Log), std::vector<std::string>(3, "[Network]: cancel request"));
    EXPECT_EQ(log.Texts(LogType::Warning),
              std::vector<std::string>(3, "[Network]: error request [response is null]"));
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(ErrorLines().empty());
    // A cancelled request never reports 1, unlike one that fails.
    EXPECT_EQ(std::count(progress.begin(), progress.end(), 1.0f), 0);
}

TEST_F(NetworkTest, ProgressIsReportedOncePerFrameAndOneAtTheEnd) {
    std::vector<float> progress;
    Task<std::optional<std::vector<std::uint8_t>>> big = network.SimpleByteRequest(
        server.Url("/big"), [&progress](float value) { progress.push_back(value); });
    int frames = Finish(big);
    ASSERT_TRUE(big.Result().has_value());
    EXPECT_EQ(big.Result()->size(), std::size_t{4} << 20);
    ASSERT_FALSE(progress.empty());
    // At most one report per frame, plus the closing one when the request ends.
    EXPECT_LE(static_cast<int>(progress.size()), frames + 1);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), 1.0f);
    // The closing 1 comes exactly once, even if the last bytes had already brought progress to the
    // end.
    EXPECT_EQ(std::count(progress.begin(), progress.end(), 1.0f), 1);

    // A failed request still ends with 1.
    progress.clear();
    Task<std::optional<std::string>> failed = network.SimpleStringRequest(
        server.Url("/status/404"), [&progress](float value) { progress.push_back(value); });
    Finish(failed);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 1.0f);
}

TEST_F(NetworkTest, FormsReachTheServerAsSent) {
    // The type of the second argument selects the encoding: a map is sent as a URL-encoded form, a
    // vector of sections as multipart, and a string as a raw JSON body.
    Task<std::optional<std::string>> form = network.Request(
        server.Url("/echo"), std::map<std::string, std::string>{{"name", "a b&c=d"}, {"id", "7"}},
        nullptr);
    // The first section is a plain field without a file name; the second is a file part with its
    // own name and content type.
    std::vector<Engine::MultipartFormSection> sections{
        Engine::MultipartFormSection::Field("user", "x y"),
        {"log", {'l', 'i', 'n', 'e'}, "user.log", "text/plain"}};
    Task<std::optional<std::string>> multipart =
        network.Request(server.Url("/echo"), std::move(sections), nullptr);
    Task<std::optional<std::string>> json =
        network.Request(server.Url("/echo"), std::string(R"({"a":1})"), nullptr);
    Finish(form);
    Finish(multipart);
    Finish(json);
    // The space, ampersand and equals sign inside the value survive the round trip, so they were
    // escaped on sending. "id" comes first because the echo sorts by name.
    EXPECT_EQ(form.Result(), "application/x-www-f|id=7;name=a b&c=d;");
    EXPECT_EQ(multipart.Result(),
              "multipart/form-data|log:user.log:text/plain:line;user::text/plain:x y;");
    EXPECT_EQ(json.Result(), R"(application/json|{"a":1})");

    // An empty raw body is never sent.
    log.Clear();
    Task<std::optional<std::string>> empty =
        network.Request(server.Url("/echo"), std::string(), nullptr);
    // Complete without a single frame: the request is turned down before any transfer starts.
    EXPECT_TRUE(empty.IsCompleted());
    EXPECT_FALSE(empty.Result().has_value());
    EXPECT_EQ(log.Texts(LogType::Warning),
              std::vector<std::string>{"[Network]: error request [response is null]"});
    // Three posts for four calls, so the empty body never reached the server.
    EXPECT_EQ(posts.load(), 3);
    EXPECT_EQ(network.RunningRequestCount(), 0u);
}

TEST_F(NetworkTest, HeadGivesTheContentLengthOrMinusOne) {
    // With nothing but a URL, Request asks for the headers and gives the announced length, here 5
    // for "hello".
    Task<int> known = network.Request(server.Url("/text"));
    Task<int> chunked = network.Request(server.Url("/chunked"));
    Task<int> missing = network.Request(server.Url("/status/404"));
    Finish(known);
    Finish(chunked);
    Finish(missing);
    EXPECT_EQ(known.Result(), 5);
    // A chunked reply announces no length. That gives -1 just like a failure, but without an error
    // line or message, so the result alone cannot tell the two apart.
    EXPECT_EQ(chunked.Result(), -1);
    EXPECT_EQ(missing.Result(), -1);
    EXPECT_EQ(ErrorLines().size(), 1u); // only the failed one
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(NetworkTest, PicturesAndClipsDecodeAndBadContentFails) {
    // A URL with just a progress callback gives a texture; adding an audio type selects the clip
    // overload.
    Task<std::shared_ptr<Engine::Texture2D>> picture =
        network.Request(server.Url("/picture.png"), nullptr);
    Task<std::shared_ptr<Engine::AudioClip>> clip =
        network.Request(server.Url("/clip.wav"), Engine::AudioType::WAV, nullptr);
    Task<std::shared_ptr<Engine::Texture2D>> notPicture =
        network.Request(server.Url("/text"), nullptr);
    Finish(picture);
    Finish(clip);
    Finish(notPicture);
    ASSERT_NE(picture.Result(), nullptr);
    EXPECT_EQ(picture.Result()->GetWidth(), 3);
    ASSERT_NE(clip.Result(), nullptr);
    EXPECT_EQ(clip.Result()->GetSamples(), 80);
    EXPECT_EQ(notPicture.Result(), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    // The transfer itself succeeded with 200. Content that cannot be decoded is still reported as
    // an Error, carrying that status.
    EXPECT_EQ(errors[0].Code, 200);
}

TEST_F(NetworkTest, BundleIsDownloadedIntoTheCacheAndServedFromItNextTime) {
    std::filesystem::path source = temp.Path() / "src";
    std::filesystem::create_directories(source);
    // As a temporary, the stream is closed before PackBundle reads the folder.
    std::ofstream(source / "assets.json")
        << R"({ "assets": [ { "name": "Hello", "type": "Text", "file": "hello.txt" } ] })";
    std::ofstream(source / "hello.txt") << "hi";
    Engine::PackedBundle packed =
        Engine::PackBundle(source, temp.Path() / "served" / "trucks.bundle");
    std::ofstream(temp.Path() / "served" / "broken.bundle") << "not a zip";
    std::string url = server.Url("/bundles/trucks.bundle");
    // The hash from the packed manifest is the version under which the download is cached.
    Engine::Hash128 hash = packed.manifest.hash;

    Task<std::shared_ptr<Engine::ContentBundle>> first = network.Request(url, hash, nullptr);
    Finish(first);
    ASSERT_NE(first.Result(), nullptr);
    EXPECT_EQ(first.Result()->LoadAsset<Engine::TextAsset>("Hello")->GetText(), "hi");
    // The cache name is the last part of the URL without its extension: trucks.bundle is stored as
    // "trucks".
    EXPECT_TRUE(cache.IsVersionCached("trucks", hash));
    EXPECT_EQ(bundleHits.load(), 1);

    Task<std::shared_ptr<Engine::ContentBundle>> second = network.Request(url, hash, nullptr);
    Finish(second);
    ASSERT_NE(second.Result(), nullptr);
    EXPECT_EQ(second.Result()->LoadAsset<Engine::TextAsset>("Hello")->GetText(), "hi");
    // Still one hit, so the second bundle came from the cache.
    EXPECT_EQ(bundleHits.load(), 1);

    // The zero hash always downloads and keeps nothing.
    Task<std::shared_ptr<Engine::ContentBundle>> plain =
        network.Request(url, Engine::Hash128(), nullptr);
    Finish(plain);
    EXPECT_NE(plain.Result(), nullptr);
    // The version is cached by now, yet the zero hash goes to the server again and raises the
    // count to two.
    EXPECT_EQ(bundleHits.load(), 2);

    // A download that is no bundle fails and is not cached.
    Engine::Hash128 other = *Engine::Hash128::Parse("0123456789abcdef0123456789abcdef");
    Task<std::shared_ptr<Engine::ContentBundle>> broken =
        network.Request(server.Url("/bundles/broken.bundle"), other, nullptr);
    Finish(broken);
    EXPECT_EQ(broken.Result(), nullptr);
    EXPECT_FALSE(cache.IsVersionCached("broken", other));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].Message.find("not a readable zip"), std::string::npos);
}

TEST_F(NetworkTest, ACacheThatCannotBeMadeHoldsBackNoPlainRequestAndFailsBundleRequests) {
    // A plain file takes the place of the parent folder, so creating the cache below it must fail.
    std::ofstream(temp.Path() / "taken") << "a file where the cache folder should be";
    Engine::BundleCache unusable{temp.Path() / "taken" / "Cache"};
    ASSERT_FALSE(unusable.IsReady());
    Engine::BundleCache::SetCurrent(&unusable);

    Task<std::optional<std::string>> text =
        network.SimpleStringRequest(server.Url("/text"), nullptr);
    // The short limit shows that a plain request does not wait for a cache that will never be
    // ready.
    Finish(text, 5.0);
    EXPECT_EQ(text.Result(), "hello");

    Engine::Hash128 hash = *Engine::Hash128::Parse("0123456789abcdef0123456789abcdef");
    Task<std::shared_ptr<Engine::ContentBundle>> bundle =
        network.Request(server.Url("/bundles/trucks.bundle"), hash, nullptr);
    Finish(bundle, 5.0);
    EXPECT_EQ(bundle.Result(), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    // The message names the path, so a reader of the log can see which folder could not be used.
    EXPECT_NE(errors[0].Message.find((temp.Path() / "taken").string()), std::string::npos)
        << errors[0].Message;
    // The bundle request fails before contacting the server.
    EXPECT_EQ(bundleHits.load(), 0);
    // The unusable cache ends with this scope, so the fixture's own cache becomes current again.
    Engine::BundleCache::SetCurrent(&cache);
}

TEST_F(NetworkTest, ConnectionKindIsOneProcessWideValue) {
    // Comparing addresses proves that both names refer to one object, not to two that happen to
    // hold equal values.
    EXPECT_EQ(&Network::NetworkType, &GameApp::NetworkType);
    Network::NetworkType = NetworkTypeEnum::WiFi;
    EXPECT_EQ(GameApp::NetworkType, NetworkTypeEnum::WiFi);
    // The value outlives the test, so it is put back for the tests that follow.
    Network::NetworkType = NetworkTypeEnum::Undefined;
}

} // namespace
} // namespace GameApp
