#pragma once

#include <cstddef>
#include <vector>

namespace Engine {

class HttpRequest;

/// Runs HTTP (and file://) transfers without threads, over one libcurl multi handle: `Poll`
/// moves every running transfer on as far as it can without waiting and finishes the ones that
/// ended. The player owns one and polls it once per frame, before the tasks resume, so a request
/// that ends in a frame is seen done by its waiting task in the same frame. Certificate checks
/// stay on. Main thread only.
class HttpClient {
public:
    /// Connections open at once to one host; further requests queue for a free one.
    static constexpr int MAX_HOST_CONNECTIONS = 6;

    /// Bounds every request sent through the client keeps, whatever its own time-out (which is
    /// 0, no limit, unless set): they are what ends a request to a server that accepts and then
    /// never answers or stops sending. A value of 0 turns that bound off.
    struct Limits {
        /// Longest wait for a connection to open, in milliseconds.
        long ConnectTimeoutMilliseconds = 15000;
        /// A transfer that moves fewer than `LowSpeedBytesPerSecond` bytes a second for
        /// `LowSpeedSeconds` whole seconds in a row (waiting for the answer included) ends as a
        /// connection error.
        long LowSpeedBytesPerSecond = 1;
        long LowSpeedSeconds = 30;
    };

    /// The HTTP client of the current engine context; throws `NoCurrentFacility` outside one.
    static HttpClient& Current();
    /// Puts `client` in the current context's slot (null empties it); the caller keeps ownership.
    static void SetCurrent(HttpClient* client);

    HttpClient();
    /// Running requests end as connection errors ("Request aborted") and forget this client.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Does the work that is ready on every transfer and finishes those that ended; never waits.
    void Poll();
    /// Blocks up to `milliseconds` until some transfer has work (or at once when none runs).
    /// For tools and tests that have no frame to keep; the player never calls it.
    void WaitForActivity(int milliseconds);

    /// The bounds of requests sent from now on; requests already running keep theirs.
    void SetLimits(const Limits& limits) { _limits = limits; }
    const Limits& GetLimits() const { return _limits; }

    /// Requests sent through this client and not done yet.
    std::size_t RunningCount() const { return _running.size(); }

private:
    friend class HttpRequest;
    void Start(HttpRequest& request);
    void Remove(HttpRequest& request);

    void* _multi; // CURLM*, kept out of this header
    Limits _limits;
    std::vector<HttpRequest*> _running;
    std::vector<HttpRequest*> _fromCache; // bundle requests answered from the cache at next poll
};

} // namespace Engine
