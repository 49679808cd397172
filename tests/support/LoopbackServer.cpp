/*
 * Runs an HTTP server on its own thread for a test, and lets handlers block until the test
 * releases them.
 */
#include "tests/support/LoopbackServer.h"

#include <stdexcept>

#include <httplib.h>

namespace TestSupport {

LoopbackServer::LoopbackServer()
    : _server(std::make_unique<httplib::Server>()) {
    // One request per connection: an idle kept-alive connection would hold a server thread, and
    // stopping would wait out its keep-alive time.
    _server->set_keep_alive_max_count(1);
}

LoopbackServer::~LoopbackServer() {
    Stop();
}

void LoopbackServer::Start() {
    // Bound before the thread starts, so the port is known by the time Start returns.
    _port = _server->bind_to_any_port("127.0.0.1");
    if (_port <= 0) {
        throw std::runtime_error("the loopback server cannot bind a port");
    }
    _thread = std::thread([this] { _server->listen_after_bind(); });
    while (!_server->is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void LoopbackServer::Stop() {
    // Released first, since a handler still blocked in its wait would hold up the join below.
    Release();
    if (_thread.joinable()) {
        _server->stop();
        _thread.join();
    }
}

std::string LoopbackServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

bool LoopbackServer::WaitForRelease(std::chrono::milliseconds limit) {
    std::unique_lock lock(_mutex);
    // The flag is checked before waiting, so a release that came earlier is not missed; it is
    // never reset, so later waits return at once.
    return _released.wait_for(lock, limit, [this] { return _release; });
}

void LoopbackServer::Release() {
    {
        std::lock_guard lock(_mutex);
        _release = true;
    }
    _released.notify_all();
}

} // namespace TestSupport
