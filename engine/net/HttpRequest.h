#pragma once

#include "engine/bundle/Hash128.h"
#include "engine/net/MultipartFormSection.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AudioClip;
class BundleCache;
class ContentBundle;
class HttpClient;
class Texture2D;

/// What a finished request came to.
enum class HttpResult {
    InProgress,
    Success,
    /// No answer: connection refused, time-out, transfer cut short, unreadable file.
    ConnectionError,
    /// The server answered with a status of 400 or more.
    ProtocolError,
    /// The answer arrived but its content did not decode (picture, clip, bundle).
    DataProcessingError,
};

/// What the body of a GET is turned into when it arrives.
enum class HttpContent { Buffer, Texture, Audio, Bundle };

/// Encodings of downloaded audio clips; only WAV decodes, the others fail as content errors.
enum class AudioType { UNKNOWN = 0, WAV = 20, OGGVORBIS = 14, MPEG = 13 };

/// One HTTP (or file://) request, sent through an `HttpClient` and polled once per frame. Built by
/// the factory functions, configured, then `Send`; owned by whoever made it. Destroying a request
/// that is still running aborts it. Main thread only.
class HttpRequest {
public:
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    /// GET with the body kept in memory.
    static std::unique_ptr<HttpRequest> Get(std::string url);
    /// GET whose body is decoded as a PNG picture into a texture.
    static std::unique_ptr<HttpRequest> GetTexture(std::string url);
    /// GET whose body is decoded as an audio clip of `type`.
    static std::unique_ptr<HttpRequest> GetAudioClip(std::string url, AudioType type);
    /// GET of a content bundle. With a `cache` and a non-zero `hash` the version (bundle name
    /// from the URL's last segment, `hash`) is served from the cache when stored there, and stored
    /// after a download otherwise; without them the bundle is always downloaded and not kept. A
    /// cache that cannot be used fails the request at `Send` with the cache's reason. A cached
    /// file that no longer opens, or whose asset no longer reads back, is deleted so the next
    /// request downloads the bundle again.
    static std::unique_ptr<HttpRequest> GetContentBundle(std::string url, BundleCache* cache,
                                                         const Hash128& hash);
    /// HEAD; the response headers are kept, the body is not asked for.
    static std::unique_ptr<HttpRequest> Head(std::string url);
    /// POST of `body` with the header "Content-Type: contentType".
    static std::unique_ptr<HttpRequest> Post(std::string url, std::string body,
                                             std::string contentType);
    /// POST of a URL-encoded form, one field per entry.
    static std::unique_ptr<HttpRequest> PostForm(std::string url,
                                                 const std::map<std::string, std::string>& fields);
    /// POST of a multipart form, one part per section (the boundary is chosen by the client).
    static std::unique_ptr<HttpRequest> PostMultipart(std::string url,
                                                      std::vector<MultipartFormSection> sections);

    /// Whole seconds the exchange may take, from sending to the last byte; 0 (the default) means
    /// no overall limit (the client's connect and low-speed bounds still hold). Set before `Send`.
    void SetTimeout(int seconds) { _timeoutSeconds = seconds < 0 ? 0 : seconds; }
    int GetTimeout() const { return _timeoutSeconds; }

    /// Starts the request on `client` (the current one by default). A request is sent once;
    /// later calls do nothing.
    void Send();
    void Send(HttpClient& client);
    /// Stops a running request; it ends as a connection error "Request aborted". Nothing happens
    /// to a request that was not sent or is done.
    void Abort();

    const std::string& GetUrl() const { return _url; }
    const std::string& GetMethod() const { return _method; }
    bool IsSent() const { return _sent; }
    bool IsDone() const { return _result != HttpResult::InProgress; }
    HttpResult GetResult() const { return _result; }
    /// The HTTP status (0 when none arrived, and for file:// URLs).
    long GetResponseCode() const { return _responseCode; }
    /// Why the request failed ("" on success): libcurl's message, the status line, or the
    /// decoder's.
    const std::string& GetError() const { return _error; }
    /// Fraction of the body received, 0 to 1; 0 while the length is unknown, 1 once done.
    float GetDownloadProgress() const;

    /// A response header by name, any case; "" when missing. The last one wins when repeated.
    std::string GetResponseHeader(std::string_view name) const;
    const std::map<std::string, std::string>& GetResponseHeaders() const { return _headers; }

    /// The body as received (empty for decoded content).
    const std::vector<std::uint8_t>& GetBytes() const { return _body; }
    std::string GetText() const { return std::string(_body.begin(), _body.end()); }
    /// The decoded content of a successful request; each can be taken once.
    std::unique_ptr<Texture2D> TakeTexture();
    std::unique_ptr<AudioClip> TakeAudioClip();
    std::unique_ptr<ContentBundle> TakeContentBundle();
    /// Whether a bundle request was answered from the cache without any transfer.
    bool WasServedFromCache() const { return _servedFromCache; }

private:
    friend class HttpClient;
    friend struct HeaderSink;
    struct Transfer;

    HttpRequest(std::string method, std::string url, HttpContent content);
    // Called by the client when the transfer ended: decodes the content and sets the result.
    void Finish(int curlCode, const char* curlError);
    void Fail(HttpResult result, std::string error);
    void CompleteFromCache();
    void AppendHeaderLine(std::string_view line);

    std::string _method;
    std::string _url;
    HttpContent _content;
    AudioType _audioType = AudioType::UNKNOWN;
    std::string _requestBody;
    std::string _contentType;
    std::vector<MultipartFormSection> _sections;
    BundleCache* _cache = nullptr;
    Hash128 _hash;
    int _timeoutSeconds = 0;

    bool _sent = false;
    bool _servedFromCache = false;
    HttpResult _result = HttpResult::InProgress;
    long _responseCode = 0;
    std::string _error;
    std::string _statusLine;
    std::map<std::string, std::string> _headers; // keys in lower case
    std::vector<std::uint8_t> _body;
    std::unique_ptr<Texture2D> _texture;
    std::unique_ptr<AudioClip> _clip;
    std::unique_ptr<ContentBundle> _bundle;

    HttpClient* _client = nullptr;
    std::unique_ptr<Transfer> _transfer;
};

} // namespace Engine
