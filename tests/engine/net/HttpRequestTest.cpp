/*
 * Runs HttpRequest and HttpClient against servers on the loopback address, including ones that
 * stall or never answer. Send starts a request on a client, and the fixture's Run then polls that
 * client until the request is done. The time-out tests check both the result and how long it took,
 * which shows the bound under test ended the transfer. The bundle tests add a BundleCache in a
 * temporary folder and count the requests reaching the server, to tell a cached answer from a
 * download.
 */
#include "engine/net/HttpRequest.h"

#include "engine/assets/TextAsset.h"
#include "engine/bundle/BundleCache.h"
#include "engine/bundle/BundleManifest.h"
#include "engine/bundle/ContentBundle.h"
#include "engine/log/Debug.h"
#include "engine/net/HttpClient.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempFolder.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <httplib.h>

namespace Engine {
namespace {

using std::chrono::steady_clock;
using TestSupport::TempFolder;

// Stream-buffer iterators pass on the raw bytes; formatted input would skip those that look like
// white space.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// A loopback port that takes connections into its queue and never reads or answers them.
class SilentListener {
public:
    // The address leaves the port at 0, so the system picks a free one and getsockname reads it
    // back. Nothing calls accept: the system completes connections by itself until the queue given
    // by `backlog` is full.
    explicit SilentListener(int backlog) {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof(address);
        if (_fd < 0 || ::bind(_fd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(_fd, backlog) != 0 ||
            ::getsockname(_fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            throw std::runtime_error("the silent listener cannot bind a port");
        }
        _port = ntohs(address.sin_port);
    }
    ~SilentListener() { ::close(_fd); }
    // A copy would close the same descriptor a second time.
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/x"; }
    int Port() const { return _port; }

private:
    int _fd = -1;
    int _port = 0;
};

class HttpRequestTest : public ::testing::Test {
protected:
    // The routes are registered before Start, so the server does not run without them. Handlers
    // run on the server's threads, which is why the hit counter is atomic.
    HttpRequestTest() {
        server.Http().Get("/text", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        server.Http().Get("/stops", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider(
                "text/plain", [this](std::size_t offset, httplib::DataSink& sink) {
                    // The provider is called again with the number of bytes sent so far: the first
                    // call sends three bytes, the second arrives with offset 3 and blocks.
                    // Returning false then breaks the response off.
                    if (offset == 0) {
                        sink.write("abc", 3);
                        return true;
                    }
                    server.WaitForRelease(std::chrono::seconds(20)); // stalls mid-body
                    return false;
                });
        });
        server.Http().Get(R"(/bundles/(.+))", [this](const httplib::Request& req,
                                                     httplib::Response& res) {
            // Counts downloads that reach the server; an answer from the cache leaves the number
            // unchanged.
            ++bundleHits;
            std::vector<std::uint8_t> bytes =
                ReadBytes(temp.Path() / "served" / req.matches[1].str());
            res.set_content(std::string(bytes.begin(), bytes.end()), "application/octet-stream");
        });
        server.Start();
    }

    // Polls until `request` is done, at most `limit` of real time; the time it took.
    steady_clock::duration Run(HttpRequest& request, std::chrono::seconds limit) {
        auto start = steady_clock::now();
        // The limit turns a transfer that never ends into a failed expectation instead of a test
        // run that hangs. Waiting for activity before polling keeps the loop from spinning.
        while (!request.IsDone() && steady_clock::now() - start < limit) {
            client.WaitForActivity(20);
            client.Poll();
        }
        EXPECT_TRUE(request.IsDone()) << request.GetUrl();
        return steady_clock::now() - start;
    }

    // A bundle of one text, "Hello" = "hello hello hello", served at /bundles/trucks.bundle.
    PackedBundle ServeBundle() {
        std::filesystem::path source = temp.Path() / "src";
        std::filesystem::create_directories(source);
        std::ofstream(source / "assets.json")
            << R"({ "assets": [ { "name": "Hello", "type": "Text", "file": "hello.txt" } ] })";
        std::ofstream(source / "hello.txt") << "hello hello hello";
        // Packed into the folder that the /bundles route reads from. The caller needs the returned
        // manifest's hash to ask the cache for this version.
        return PackBundle(source, temp.Path() / "served" / "trucks.bundle");
    }

    TempFolder temp;
    TestSupport::LoopbackServer server;
    HttpClient client;
    std::atomic<int> bundleHits{0};
};

TEST_F(HttpRequestTest, AStalledServerIsEndedByTheLowSpeedBoundWithoutAnyTimeOut) {
    // libcurl measures the speed over the last few seconds, so the bytes that did arrive keep a
    // bound of 1 byte a second satisfied for a while; a higher bound ends the stall sooner.
    HttpClient::Limits limits;
    limits.LowSpeedBytesPerSecond = 1000;
    limits.LowSpeedSeconds = 1;
    client.SetLimits(limits);
    // With room in the queue the connection does open, so the connect time-out cannot be what ends
    // this case.
    SilentListener silent(8);
    struct Case {
        const char* name;
        std::string url;
    } cases[] = {
        {"accepts and never answers", silent.Url()},
        {"stops sending mid-body", server.Url("/stops")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<HttpRequest> request = HttpRequest::Get(c.url);
        // A time-out of 0 means the request has no overall limit, leaving the low-speed bound to
        // end it.
        ASSERT_EQ(request->GetTimeout(), 0);
        request->Send(client);
        steady_clock::duration took = Run(*request, std::chrono::seconds(15));
        EXPECT_EQ(request->GetResult(), HttpResult::ConnectionError);
        EXPECT_FALSE(request->GetError().empty());
        // The bound is one second. The lower limit, with a little slack, rules out an immediate
        // failure such as a refused connection; the upper one shows that nothing slower ended the
        // wait.
        EXPECT_GE(took, std::chrono::milliseconds(900));
        EXPECT_LT(took, std::chrono::seconds(3));
        EXPECT_EQ(client.RunningCount(), 0u);
    }
    // Lets the /stops handler out of its wait, which could otherwise hold a server thread for up
    // to 20 seconds.
    server.Release();
}

TEST_F(HttpRequestTest, AConnectionThatDoesNotOpenIsEndedByTheConnectTimeOut) {
    // A full accept queue: the system drops further connection attempts unanswered.
    SilentListener full(0);
    HttpClient::Limits limits;
    limits.ConnectTimeoutMilliseconds = 300;
    client.SetLimits(limits);
    // Kept in a vector so that the fillers stay alive, and keep their places in the queue, while
    // the measured request runs.
    std::vector<std::unique_ptr<HttpRequest>> fillers;
    // On Linux a backlog of 0 still admits one connection, so two attempts are needed to be sure
    // the queue is full before the measured one.
    for (int i = 0; i < 2; ++i) {
        fillers.push_back(HttpRequest::Get(full.Url()));
        fillers.back()->Send(client);
    }
    std::unique_ptr<HttpRequest> request = HttpRequest::Get(full.Url());
    request->Send(client);
    steady_clock::duration took = Run(*request, std::chrono::seconds(15));
    EXPECT_EQ(request->GetResult(), HttpResult::ConnectionError);
    EXPECT_LT(took, std::chrono::seconds(5));
}

TEST_F(HttpRequestTest, ACacheFolderThatCannotBeMadeFailsBundleRequestsOnlyNamingFolderAndReason) {
    // A plain file at the folder's path makes creation fail whatever rights the test runs with.
    std::ofstream(temp.Path() / "Cache") << "a file where the folder should be";
    LogCapture log;
    // The capture has to exist already, because the cache reports its problem while it is being
    // constructed.
    BundleCache cache(temp.Path() / "Cache");
    EXPECT_FALSE(cache.IsReady());
    const std::string reason = "cannot make the bundle cache folder " +
                               (temp.Path() / "Cache").string() + ": Not a directory";
    EXPECT_EQ(cache.Problem(), reason);
    EXPECT_EQ(log.Texts(LogType::Error), std::vector<std::string>{"[BundleCache]: " + reason});

    // Sent first on the same client, to show that the refused bundle request does not disturb a
    // transfer already under way.
    std::unique_ptr<HttpRequest> plain = HttpRequest::Get(server.Url("/text"));
    plain->Send(client);
    // The bundle really is served, so the failure can come only from the cache.
    std::unique_ptr<HttpRequest> bundle = HttpRequest::GetContentBundle(
        server.Url("/bundles/trucks.bundle"), &cache, ServeBundle().manifest.hash);
    bundle->Send(client);
    EXPECT_TRUE(bundle->IsDone()); // at once: nothing is downloaded that could not be kept
    // Reported as a processing error, not a connection error, since the network played no part in
    // it.
    EXPECT_EQ(bundle->GetResult(), HttpResult::DataProcessingError);
    EXPECT_EQ(bundle->GetError(), reason);
    Run(*plain, std::chrono::seconds(10));
    EXPECT_EQ(plain->GetResult(), HttpResult::Success);
    EXPECT_EQ(plain->GetText(), "hello");
    EXPECT_EQ(bundleHits.load(), 0);
}

TEST_F(HttpRequestTest, ACachedBundleWhoseFileNoLongerReadsIsDeletedAndFetchedAgain) {
    PackedBundle packed = ServeBundle();
    BundleCache cache(temp.Path() / "Cache");
    std::string url = server.Url("/bundles/trucks.bundle");
    // Expects success even for the damaged copy: the request hands over the cached file, and the
    // damage shows only when an asset is loaded.
    auto fetch = [&] {
        std::unique_ptr<HttpRequest> request =
            HttpRequest::GetContentBundle(url, &cache, packed.manifest.hash);
        request->Send(client);
        Run(*request, std::chrono::seconds(10));
        EXPECT_EQ(request->GetResult(), HttpResult::Success) << request->GetError();
        return request;
    };
    fetch();
    std::optional<std::filesystem::path> file = cache.FindVersion("trucks", packed.manifest.hash);
    ASSERT_TRUE(file.has_value());

    // Damage the compressed bytes of hello.txt: its local header is followed by the name, the
    // extra field and then the data.
    std::vector<std::uint8_t> bytes = ReadBytes(*file);
    const std::string header = std::string("PK\3\4");
    const std::string name = "hello.txt";
    // The first match is expected in the file's local header, whose name field starts 30 bytes in;
    // stepping back 30 gives the header's start. The signature check then makes sure that this was
    // not the same text elsewhere in the archive.
    auto at = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
    ASSERT_NE(at, bytes.end());
    std::size_t start = static_cast<std::size_t>(at - bytes.begin()) - 30;
    ASSERT_TRUE(std::equal(header.begin(), header.end(), bytes.begin() + start));
    // The two lengths are little-endian 16-bit values at offsets 26 and 28. With the nine letters
    // of hello.txt and no extra field, the data would begin at start + 39.
    std::size_t data = start + 30 + (bytes[start + 26] | bytes[start + 27] << 8) +
                       (bytes[start + 28] | bytes[start + 29] << 8);
    // Flipping all bits changes a byte whatever its value was, and the file keeps its size.
    bytes[data] ^= 0xFF;
    bytes[data + 1] ^= 0xFF;
    WriteBytes(*file, bytes);

    LogCapture log;
    std::unique_ptr<HttpRequest> damaged = fetch();
    EXPECT_TRUE(damaged->WasServedFromCache());
    std::unique_ptr<ContentBundle> broken = damaged->TakeContentBundle();
    // Loading is what finds the damage: it gives null, logs one line and removes the cached
    // version.
    EXPECT_EQ(broken->LoadAsset("Hello"), nullptr);
    std::vector<std::string> errors = log.Texts(LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("the cached copy is deleted"), std::string::npos) << errors[0];
    EXPECT_FALSE(cache.IsVersionCached("trucks", packed.manifest.hash));
    // Still the one download of the first fetch, as the damaged copy came from the cache.
    EXPECT_EQ(bundleHits.load(), 1);

    std::unique_ptr<HttpRequest> again = fetch();
    EXPECT_FALSE(again->WasServedFromCache());
    EXPECT_EQ(bundleHits.load(), 2);
    // The bundle taken here is a temporary that lives until the end of the full expression, so the
    // text is compared while its bundle still exists.
    EXPECT_EQ(again->TakeContentBundle()->LoadAsset<TextAsset>("Hello")->GetText(),
              "hello hello hello");
    EXPECT_TRUE(cache.IsVersionCached("trucks", packed.manifest.hash));
}

} // namespace
} // namespace Engine
