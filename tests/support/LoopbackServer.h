#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace TestSupport {

/// An HTTP server on 127.0.0.1 at a free port, run by cpp-httplib on threads of its own inside
/// the test process. Add routes through `Http()` before `Start`; stopping (or destroying) first
/// releases handlers blocked in `WaitForRelease`.
class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& Http() { return *_server; }

    /// Binds to a free port and starts serving; returns once the server accepts connections.
    void Start();
    void Stop();

    int Port() const { return _port; }
    /// "http://127.0.0.1:PORT" followed by `path`.
    std::string Url(const std::string& path) const;

    /// For handlers: blocks until `Release` or `Stop`, at most `limit`; true when released.
    bool WaitForRelease(std::chrono::milliseconds limit);
    void Release();

private:
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = 0;
    std::mutex _mutex;
    std::condition_variable _released;
    bool _release = false;
};

} // namespace TestSupport
