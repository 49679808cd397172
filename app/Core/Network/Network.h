#pragma once

#include "app/Core/Network/NetworkType.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "engine/bundle/Hash128.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/MultipartFormSection.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class AudioClip;
class ContentBundle;
class Texture2D;
} // namespace Engine

namespace GameApp {

/// The system's asynchronous HTTP client. Each service keeps one for its lifetime. Every
/// operation returns at once; its task completes on a later frame, on the main thread, with the
/// typed value or with null (nothing, -1 for the content length). A request is never retried.
/// A failed exchange logs "[Netowrk]: error request [url, error]" and raises
/// `Messages::Network::Error`; a cancelled one logs a warning only. `timeout` is in whole
/// seconds, 0 meaning none; `progress` (may be empty) is called at most once per frame with the
/// download progress and with 1 at the end of every request that was not cancelled.
///
/// Requests wait while the content cache is getting ready before they are sent (a cache that
/// cannot be used holds none back: bundle requests then fail with its reason), and are polled once
/// per frame by their own task (no threads). Returned pictures, clips and bundles belong to the
/// caller. Destroying the client leaves its running requests to finish. Main thread only.
class Network {
public:
    using NetworkTypeEnum = ::GameApp::NetworkTypeEnum;
    using ProgressCallback = std::function<void(float)>;

    /// The process-wide connection kind (see NetworkType.h).
    static inline NetworkTypeEnum& NetworkType = ::GameApp::NetworkType;

    Network();

    /// GET whose answer nobody waits for.
    void SimpleRequest(std::string url, int timeout = 0);
    /// GET of a text.
    Engine::Task<std::optional<std::string>>
    SimpleStringRequest(std::string url, ProgressCallback progress, int timeout = 0);
    /// GET of bytes.
    Engine::Task<std::optional<std::vector<std::uint8_t>>>
    SimpleByteRequest(std::string url, ProgressCallback progress, int timeout = 0);
    /// GET of an audio clip encoded as `audioType` (WAV decodes).
    Engine::Task<std::shared_ptr<Engine::AudioClip>> Request(std::string url,
                                                             Engine::AudioType audioType,
                                                             ProgressCallback progress,
                                                             int timeout = 0);
    /// POST of a URL-encoded form; the answer as text.
    Engine::Task<std::optional<std::string>> Request(std::string url,
                                                     std::map<std::string, std::string> param,
                                                     ProgressCallback progress, int timeout = 0);
    /// POST of a multipart form; the answer as text.
    Engine::Task<std::optional<std::string>>
    Request(std::string url, std::vector<Engine::MultipartFormSection> param,
            ProgressCallback progress, int timeout = 0);
    /// GET of a PNG picture.
    Engine::Task<std::shared_ptr<Engine::Texture2D>>
    Request(std::string url, ProgressCallback progress, int timeout = 0);
    /// POST of `data` as "application/json"; the answer as text. Empty `data` is never sent: the
    /// result is null at once, with the null warning.
    Engine::Task<std::optional<std::string>> Request(std::string url, std::string data,
                                                     ProgressCallback progress, int timeout = 0);
    /// HEAD; the "Content-Length" header as a 32-bit integer, -1 when it is missing or does not
    /// parse or the request failed.
    Engine::Task<int> Request(std::string url, int timeout = 0);
    /// GET of a content bundle. A non-zero `hash` lets the bundle cache serve and keep the bundle
    /// under (name from the URL's last segment, hash); the zero hash always downloads.
    Engine::Task<std::shared_ptr<Engine::ContentBundle>>
    Request(std::string url, Engine::Hash128 hash, ProgressCallback progress, int timeout = 0);

    /// Cancels every running request of this client; each ends with null within a frame.
    void Clear();

    /// Requests of this client still running (the cancellation sources held).
    std::size_t RunningRequestCount() const { return _taskTokens->items.size(); }

private:
    struct TaskToken {
        std::uint64_t id;
        Engine::CancellationTokenSource source;
    };
    // Shared with the running requests, so a client may go while they finish.
    struct TokenList {
        std::uint64_t nextId = 1;
        std::vector<TaskToken> items;
        void Remove(std::uint64_t id);
    };
    using RequestPtr = std::shared_ptr<Engine::HttpRequest>;
    struct Prepared {
        RequestPtr request;
        TaskToken token;
    };

    Prepared Prepare(std::unique_ptr<Engine::HttpRequest> request, int timeout);
    Prepared WebRequestBuffer(const std::string& url, int timeout);
    Prepared WebRequestTexture(const std::string& url, int timeout);
    Prepared WebRequestAudio(const std::string& url, Engine::AudioType audioType, int timeout);
    Prepared WebRequestBundle(const std::string& url, const Engine::Hash128& hash, int timeout);
    Prepared WebRequestBundle(const std::string& url, int timeout);
    Prepared WebRequestPost(const std::string& url,
                            const std::map<std::string, std::string>& formFields, int timeout);
    Prepared WebRequestPost(const std::string& url,
                            std::vector<Engine::MultipartFormSection> formSections, int timeout);
    Prepared WebRequestPost(const std::string& url, const std::string& data, int timeout);

    /// Runs one request to its end: the request, or null when it was cancelled (or never built).
    static Engine::Task<RequestPtr> WebRequest(std::shared_ptr<TokenList> tokens, Prepared prepared,
                                               ProgressCallback progress);
    /// Logs and reports a failed exchange.
    static void ReportFailure(const Engine::HttpRequest& request);
    static void LogNullResponse();

    template <class T, class Extract>
    static Engine::Task<T> Run(std::shared_ptr<TokenList> tokens, Prepared prepared,
                               ProgressCallback progress, T failed, Extract extract);

    std::shared_ptr<TokenList> _taskTokens;
};

} // namespace GameApp
