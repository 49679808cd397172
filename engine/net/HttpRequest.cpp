/*
 * Builds one HTTP request, runs it through an `HttpClient` and turns the answer into a result. The
 * static factories set method, body and expected content; `Send` either queues the request for the
 * bundle cache or sets up a libcurl easy handle and starts it. While it runs, libcurl's callbacks
 * fill `_body` and `_headers`. The client then calls `Finish` or `CompleteFromCache`, which decode
 * the content and set `_result`. Libcurl holds pointers into the request, so it must stay in place
 * until the client has let go of it.
 */
#include "engine/net/HttpRequest.h"

#include "engine/assets/AudioClip.h"
#include "engine/assets/Texture2D.h"
#include "engine/bundle/BundleCache.h"
#include "engine/bundle/ContentBundle.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpTransfer.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace Engine {

namespace {

// Bodies larger than this are cut off as a failed transfer: a hostile server cannot fill memory.
constexpr std::size_t MAX_BODY_BYTES = std::size_t{1} << 30;

// The cast to unsigned char matters: `std::tolower` is undefined for negative values, which a
// plain char above 127 can have.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Only narrows the view, so the result points into the caller's text and must not outlive it.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto& body = *static_cast<std::vector<std::uint8_t>*>(user);
    std::size_t bytes = size * count;
    // The limit is 1073741824 bytes (1 GiB) for the whole body; one that reaches exactly that size
    // still passes.
    if (body.size() + bytes > MAX_BODY_BYTES) {
        return 0; // libcurl ends the transfer with a write error
    }
    body.insert(body.end(), data, data + bytes);
    return bytes;
}

} // namespace

// The header callback reaches the private line parser through this friend-free shim.
struct HeaderSink {
    // Reports every byte as taken, even for a line the parser ignores, because any other count
    // makes libcurl abort the transfer.
    static size_t Write(char* data, size_t size, size_t count, void* user) {
        static_cast<HttpRequest*>(user)->AppendHeaderLine(std::string_view(data, size * count));
        return size * count;
    }
};

HttpRequest::HttpRequest(std::string method, std::string url, HttpContent content)
    : _method(std::move(method))
    , _url(std::move(url))
    , _content(content) {}

// Runs while `_transfer` is still alive, so `Remove` can take its easy handle out of the multi
// handle before the members are destroyed.
HttpRequest::~HttpRequest() {
    if (_client != nullptr) {
        _client->Remove(*this);
    }
}

std::unique_ptr<HttpRequest> HttpRequest::Get(std::string url) {
    return std::unique_ptr<HttpRequest>(
        new HttpRequest("GET", std::move(url), HttpContent::Buffer));
}

std::unique_ptr<HttpRequest> HttpRequest::GetTexture(std::string url) {
    return std::unique_ptr<HttpRequest>(
        new HttpRequest("GET", std::move(url), HttpContent::Texture));
}

std::unique_ptr<HttpRequest> HttpRequest::GetAudioClip(std::string url, AudioType type) {
    std::unique_ptr<HttpRequest> request(
        new HttpRequest("GET", std::move(url), HttpContent::Audio));
    request->_audioType = type;
    return request;
}

std::unique_ptr<HttpRequest> HttpRequest::GetContentBundle(std::string url, BundleCache* cache,
                                                           const Hash128& hash) {
    std::unique_ptr<HttpRequest> request(
        new HttpRequest("GET", std::move(url), HttpContent::Bundle));
    // Without a nonzero hash the cache is not attached, and the bundle is downloaded and opened
    // without being looked up or stored.
    if (!hash.IsZero()) {
        request->_cache = cache;
        request->_hash = hash;
    }
    return request;
}

std::unique_ptr<HttpRequest> HttpRequest::Head(std::string url) {
    return std::unique_ptr<HttpRequest>(
        new HttpRequest("HEAD", std::move(url), HttpContent::Buffer));
}

std::unique_ptr<HttpRequest> HttpRequest::Post(std::string url, std::string body,
                                               std::string contentType) {
    std::unique_ptr<HttpRequest> request(
        new HttpRequest("POST", std::move(url), HttpContent::Buffer));
    request->_requestBody = std::move(body);
    request->_contentType = std::move(contentType);
    return request;
}

// The map yields fields in key order, so b = "2" and a = "x y" become "a=x%20y&b=2". Both keys and
// values are escaped, so a '&' or '=' inside them cannot split a field.
std::unique_ptr<HttpRequest>
HttpRequest::PostForm(std::string url, const std::map<std::string, std::string>& fields) {
    std::string body;
    for (const auto& [key, value] : fields) {
        char* name = curl_easy_escape(nullptr, key.data(), static_cast<int>(key.size()));
        char* text = curl_easy_escape(nullptr, value.data(), static_cast<int>(value.size()));
        // One of the two may have succeeded, so both are freed before throwing; `curl_free`
        // accepts null.
        if (name == nullptr || text == nullptr) {
            curl_free(name);
            curl_free(text);
            throw std::bad_alloc();
        }
        if (!body.empty()) {
            body += '&';
        }
        body += name;
        body += '=';
        body += text;
        curl_free(name);
        curl_free(text);
    }
    return Post(std::move(url), std::move(body), "application/x-www-form-urlencoded");
}

std::unique_ptr<HttpRequest>
HttpRequest::PostMultipart(std::string url, std::vector<MultipartFormSection> sections) {
    std::unique_ptr<HttpRequest> request(
        new HttpRequest("POST", std::move(url), HttpContent::Buffer));
    request->_sections = std::move(sections);
    return request;
}

void HttpRequest::Send() {
    Send(HttpClient::Current());
}

// Works once per request: later calls return without effect, even after a failure. Early failures
// are stored in the result and not thrown.
void HttpRequest::Send(HttpClient& client) {
    if (_sent) {
        return;
    }
    _sent = true;
    if (_cache != nullptr) {
        std::optional<std::string> name = BundleNameFromUrl(_url);
        if (!name) {
            Fail(HttpResult::DataProcessingError,
                 "the address names no bundle that can be cached: " + _url);
            return;
        }
        // Starting without a `_transfer` is what makes the client put the request in its cache
        // list.
        if (_cache->IsVersionCached(*name, _hash)) {
            client.Start(*this); // answered at the client's next poll, as a transfer would be
            return;
        }
        if (!_cache->IsReady()) {
            // Downloading would be wasted: the bundle could be neither kept nor served from here.
            Fail(HttpResult::DataProcessingError, _cache->Problem());
            return;
        }
    }

    // Created before the easy handle so that the handle, error buffer, headers and form data share
    // one owner, which `Fail` and `Finish` release together.
    _transfer = std::make_unique<Transfer>();
    CURL* easy = curl_easy_init();
    if (easy == nullptr) {
        Fail(HttpResult::ConnectionError, "cannot create a transfer");
        return;
    }
    _transfer->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, _url.c_str());
    // Lets `HttpClient::Poll` get from a finished easy handle back to this request.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, _transfer->errorBuffer);
    // Keeps libcurl from using signals for its time-outs.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // A file address may be requested directly but not reached through a redirect, so a server's
    // answer cannot lead the request to a local file.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(_timeoutSeconds));
    // The limits are copied into the handle here, which is why a later `SetLimits` does not affect
    // this request.
    const HttpClient::Limits& limits = client.GetLimits();
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits.ConnectTimeoutMilliseconds);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, limits.LowSpeedBytesPerSecond);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, limits.LowSpeedSeconds);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &_body);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HeaderSink::Write);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);

    // GET needs no branch because it is libcurl's default method.
    if (_method == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (_method == "POST" && !_sections.empty()) {
        _transfer->mime = curl_mime_init(easy);
        for (const MultipartFormSection& section : _sections) {
            curl_mimepart* part = curl_mime_addpart(_transfer->mime);
            curl_mime_name(part, section.name.c_str());
            // Libcurl copies the section data, and the explicit size lets it contain zero bytes.
            curl_mime_data(part, reinterpret_cast<const char*>(section.data.data()),
                           section.data.size());
            if (!section.fileName.empty()) {
                curl_mime_filename(part, section.fileName.c_str());
            }
            std::string type = section.contentType;
            // A section without a content type counts as text, or as raw bytes when it has a file
            // name: "a.png" with no type is sent as "application/octet-stream".
            if (type.empty()) {
                type = section.fileName.empty() ? "text/plain" : "application/octet-stream";
            }
            curl_mime_type(part, type.c_str());
        }
        curl_easy_setopt(easy, CURLOPT_MIMEPOST, _transfer->mime);
    } else if (_method == "POST") {
        // The size is given explicitly so the body may contain zero bytes. `CURLOPT_POSTFIELDS`
        // does not copy, so `_requestBody` must stay unchanged until the transfer ends.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(_requestBody.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, _requestBody.data());
        std::string header = "Content-Type: " + _contentType;
        _transfer->headers = curl_slist_append(_transfer->headers, header.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, _transfer->headers);
    }
    client.Start(*this);
}

// Does nothing unless a client holds the request, so calls before `Send` or after the end are
// harmless. `Remove` comes before `Fail` because it needs the easy handle that `Fail` releases.
void HttpRequest::Abort() {
    if (_client == nullptr || IsDone()) {
        return;
    }
    _client->Remove(*this);
    Fail(HttpResult::ConnectionError, "Request aborted");
}

float HttpRequest::GetDownloadProgress() const {
    if (IsDone()) {
        return 1.0f;
    }
    if (_transfer == nullptr || _transfer->easy == nullptr) {
        return 0.0f;
    }
    curl_off_t total = 0;
    curl_off_t now = 0;
    curl_easy_getinfo(_transfer->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
    curl_easy_getinfo(_transfer->easy, CURLINFO_SIZE_DOWNLOAD_T, &now);
    // Libcurl gives -1 when the server did not announce a length, so progress then stays at 0
    // until the request is done. With a known length, 250 of 1000 bytes gives 0.25.
    if (total <= 0) {
        return 0.0f;
    }
    return std::clamp(static_cast<float>(static_cast<double>(now) / static_cast<double>(total)),
                      0.0f, 1.0f);
}

// Names are stored in lower case, so the lookup ignores case. A missing header and one with an
// empty value both return an empty string.
std::string HttpRequest::GetResponseHeader(std::string_view name) const {
    auto it = _headers.find(Lower(name));
    return it == _headers.end() ? std::string() : it->second;
}

// Ownership passes to the caller, so a second call returns null. The other two take methods work
// the same way.
std::unique_ptr<Texture2D> HttpRequest::TakeTexture() {
    return std::move(_texture);
}

std::unique_ptr<AudioClip> HttpRequest::TakeAudioClip() {
    return std::move(_clip);
}

std::unique_ptr<ContentBundle> HttpRequest::TakeContentBundle() {
    return std::move(_bundle);
}

// Receives one raw line at a time, line ending included, which the trim removes.
void HttpRequest::AppendHeaderLine(std::string_view line) {
    line = Trim(line);
    if (line.starts_with("HTTP/")) {
        // A new response (after a redirect or a 100 Continue): its headers replace the last ones.
        _statusLine = std::string(line);
        _headers.clear();
        return;
    }
    std::size_t colon = line.find(':');
    // Drops lines that are not fields, among them the blank line that closes the headers.
    if (colon == std::string_view::npos || colon == 0) {
        return;
    }
    // Splits at the first colon only, so "X-Time: 10:20" is stored as "x-time" with the value
    // "10:20". When a name repeats, the last value wins.
    _headers[Lower(Trim(line.substr(0, colon)))] = std::string(Trim(line.substr(colon + 1)));
}

// Also serves failures before any transfer exists, where the reset has nothing to release.
void HttpRequest::Fail(HttpResult result, std::string error) {
    _result = result;
    _error = std::move(error);
    _transfer.reset();
}

void HttpRequest::Finish(int curlCode, const char* curlError) {
    // Must be read before the transfer is released, and is read on failure too, since a transfer
    // can break off after the status arrived.
    curl_easy_getinfo(_transfer->easy, CURLINFO_RESPONSE_CODE, &_responseCode);
    if (curlCode != CURLE_OK) {
        // The message is copied into a string because `curlError` points into the transfer that
        // `Fail` destroys. An empty buffer falls back to libcurl's general text for the code.
        std::string text = curlError != nullptr && curlError[0] != '\0'
                               ? std::string(curlError)
                               : curl_easy_strerror(static_cast<CURLcode>(curlCode));
        Fail(HttpResult::ConnectionError, std::move(text));
        return;
    }
    _transfer.reset();
    // The body is left in place, so the server's error page can still be read, and nothing is
    // decoded from it. The error text is the status line, such as "HTTP/1.1 404 Not Found".
    if (_responseCode >= 400) {
        _result = HttpResult::ProtocolError;
        _error = _statusLine.empty() ? "HTTP error " + std::to_string(_responseCode) : _statusLine;
        return;
    }
    // The fallback name never becomes a cache key, because `Send` already refused cached requests
    // whose address gives no name.
    std::string name = BundleNameFromUrl(_url).value_or("download");
    try {
        // Decoded kinds clear `_body` so the data is not held twice; a buffer request keeps it as
        // its result.
        switch (_content) {
        case HttpContent::Buffer:
            break;
        case HttpContent::Texture:
            _texture = Texture2D::FromPng(name, _body);
            _body.clear();
            break;
        case HttpContent::Audio:
            if (_audioType != AudioType::WAV) {
                throw std::runtime_error("audio of this type does not decode; only WAV does");
            }
            _clip = AudioClip::FromWav(name, _body);
            _body.clear();
            break;
        case HttpContent::Bundle:
            // Checked before it is kept, so the cache never holds a bundle that does not open.
            _bundle = ContentBundle::OpenBytes(name, _body);
            if (_cache != nullptr && !_cache->Store(name, _hash, _body)) {
                throw std::runtime_error("the bundle could not be stored in the cache");
            }
            _body.clear();
            break;
        }
    } catch (const std::exception& error) {
        // Drops whatever was made before the throw, such as a bundle that opened but could not be
        // stored, so a failed request hands out no content.
        _texture.reset();
        _clip.reset();
        _bundle.reset();
        _body.clear();
        _result = HttpResult::DataProcessingError;
        _error = error.what();
        return;
    }
    _result = HttpResult::Success;
}

void HttpRequest::CompleteFromCache() {
    std::string name = BundleNameFromUrl(_url).value_or("");
    // Looked up again because the file may have gone since `Send` found it in the cache.
    std::optional<std::filesystem::path> file = _cache->FindVersion(name, _hash);
    if (!file) {
        Fail(HttpResult::DataProcessingError, "the cached bundle " + name + " disappeared");
        return;
    }
    try {
        _bundle = ContentBundle::OpenCachedFile(name, *file);
    } catch (const std::exception& error) {
        // A damaged cache file is dropped so the next request downloads the bundle again.
        std::error_code ignored;
        // The error code overload does not throw when the removal fails, so the opening error is
        // still the one reported.
        std::filesystem::remove(*file, ignored);
        Fail(HttpResult::DataProcessingError, error.what());
        return;
    }
    _servedFromCache = true;
    _result = HttpResult::Success;
}

} // namespace Engine
