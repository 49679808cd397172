// The HTTP client against a loopback server in this process: 200 concurrent small GETs through
// `Network`, polled once per simulated frame, against the same GETs done one after another with
// plain libcurl easy handles; and one poll with 200 idle requests in flight.

#include "app/Core/Network/Network.h"
#include "engine/log/Debug.h"
#include "engine/net/HttpClient.h"
#include "engine/player/Player.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>

namespace {

constexpr int REQUESTS = 200;

// Shared by both sides of every comparison, set up the same for all of them.
class Server {
public:
    Server() {
        http.new_task_queue = [] { return new httplib::ThreadPool(32); };
        // The server writes a response's head and body in two sends; with Nagle on, the body of
        // every response after the first few on a kept-alive connection waits for the peer's
        // delayed ACK (40 ms on Linux). Fresh connections escape it, so it would only punish
        // clients that reuse connections.
        http.set_tcp_nodelay(true);
        http.Get("/small", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("0123456789abcdef", "text/plain");
        });
        http.Get("/idle", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex);
            released.wait(lock, [this] { return !holding; });
            res.set_content("done", "text/plain");
        });
        port = http.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { http.listen_after_bind(); });
        while (!http.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~Server() {
        Hold(false);
        http.stop();
        thread.join();
    }
    std::string Url(const char* path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
    // While held, "/idle" answers nothing. Each idle benchmark lets go when it ends, or its
    // handlers would keep the pool's threads and starve the benchmarks run after it.
    void Hold(bool on) {
        {
            std::lock_guard lock(mutex);
            holding = on;
        }
        released.notify_all();
    }

    httplib::Server http;
    std::thread thread;
    int port = 0;
    std::mutex mutex;
    std::condition_variable released;
    bool holding = false;
};

Server& TheServer() {
    static Server server;
    return server;
}

void ConcurrentGetsOurs(benchmark::State& state) {
    Engine::Debug::SetConsoleOutput(false);
    Engine::Player player;
    GameApp::Network network;
    std::string url = TheServer().Url("/small");
    for (auto _ : state) {
        std::vector<Engine::Task<std::optional<std::string>>> tasks;
        tasks.reserve(REQUESTS);
        for (int i = 0; i < REQUESTS; ++i) {
            tasks.push_back(network.SimpleStringRequest(url, nullptr));
        }
        for (const auto& task : tasks) {
            while (!task.IsCompleted()) {
                player.Step();
            }
            if (!task.Result()) {
                state.SkipWithError("a request failed");
                return;
            }
        }
    }
}

size_t Discard(char*, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(size * count, ' ');
    return size * count;
}

void ConcurrentGetsReference(benchmark::State& state) {
    std::string url = TheServer().Url("/small");
    for (auto _ : state) {
        for (int i = 0; i < REQUESTS; ++i) {
            std::string body;
            CURL* easy = curl_easy_init();
            curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Discard);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
            // As the client: without it libcurl swaps the SIGPIPE handler on every call.
            curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
            CURLcode code = curl_easy_perform(easy);
            curl_easy_cleanup(easy);
            if (code != CURLE_OK) {
                state.SkipWithError("a request failed");
                return;
            }
        }
    }
}

// One poll of the player's client while 200 requests wait for an answer that does not come.
void IdlePollOurs(benchmark::State& state) {
    Engine::Debug::SetConsoleOutput(false);
    Engine::Player player;
    GameApp::Network network;
    TheServer().Hold(true);
    for (int i = 0; i < REQUESTS; ++i) {
        network.SimpleRequest(TheServer().Url("/idle"));
    }
    for (int i = 0; i < 20; ++i) { // let every connection get established
        player.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (player.Http().RunningCount() == REQUESTS) {
        for (auto _ : state) {
            player.Http().Poll();
        }
    } else {
        state.SkipWithError("the requests are not all in flight");
    }
    network.Clear();
    player.Step();
    TheServer().Hold(false);
}

// The same with raw libcurl: one multi perform over 200 idle easy handles.
void IdlePollReference(benchmark::State& state) {
    CURLM* multi = curl_multi_init();
    // The same connection limit as the client, so both wait on the same number of sockets.
    curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS,
                      static_cast<long>(Engine::HttpClient::MAX_HOST_CONNECTIONS));
    TheServer().Hold(true);
    std::vector<CURL*> handles;
    std::string url = TheServer().Url("/idle");
    std::string sink;
    for (int i = 0; i < REQUESTS; ++i) {
        CURL* easy = curl_easy_init();
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Discard);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_multi_add_handle(multi, easy);
        handles.push_back(easy);
    }
    int running = 0;
    for (int i = 0; i < 20; ++i) {
        curl_multi_perform(multi, &running);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (running == REQUESTS) {
        for (auto _ : state) {
            curl_multi_perform(multi, &running);
        }
    } else {
        state.SkipWithError("the requests are not all in flight");
    }
    for (CURL* easy : handles) {
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
    }
    curl_multi_cleanup(multi);
    TheServer().Hold(false);
}

} // namespace

BENCHMARK(ConcurrentGetsOurs)->Name("http_concurrent_gets/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(ConcurrentGetsReference)
    ->Name("http_concurrent_gets/reference")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(IdlePollOurs)->Name("http_idle_poll/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(IdlePollReference)->Name("http_idle_poll/reference")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
