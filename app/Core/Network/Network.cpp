/*
 * Runs HTTP requests as coroutines that check their request once per frame. A public method builds
 * the request, `Prepare` sets its timeout and enters a cancellation token in the list, and `Run`
 * awaits `WebRequest` and turns the outcome into a typed value or the given failure value. The
 * token list is the only state the client shares with its tasks: its length is the number of
 * running requests, and `Clear` cancels through it. The tasks hold the list by shared pointer and
 * never touch the client itself, so they can outlive it.
 */
#include "app/Core/Network/Network.h"

#include "app/Core/Messages/NetworkMessages.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Texture2D.h"
#include "engine/async/TaskWaits.h"
#include "engine/bundle/BundleCache.h"
#include "engine/bundle/ContentBundle.h"
#include "engine/log/Debug.h"

#include <algorithm>
#include <charconv>

namespace GameApp {

using Engine::HttpRequest;
using Engine::Task;

namespace {

constexpr const char* JSON_CONTENT_TYPE = "application/json";

// "Content-Length" as a 32-bit integer: digits only (surrounding blanks allowed), else -1.
int ParseContentLength(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    int value = -1;
    // The whole text must be consumed, so "12a" gives -1. A number beyond the `int` range is an
    // error too: a length of 3000000000 is reported as -1, the same as a missing header.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return -1;
    }
    return value;
}

} // namespace

// An id that is not found is normal: `Clear` may have emptied the list while the request was
// finishing. Ids are not reused, so a late removal cannot hit a newer request.
void Network::TokenList::Remove(std::uint64_t id) {
    auto it = std::find_if(items.begin(), items.end(),
                           [id](const TaskToken& token) { return token.id == id; });
    if (it != items.end()) {
        items.erase(it);
    }
}

Network::Network()
    : _taskTokens(std::make_shared<TokenList>()) {}

// Runs inside the public call, before the task is created, so a request counts as running from the
// moment it is asked for. Each call must therefore be followed by a `Run`, which is what takes the
// token out of the list again.
Network::Prepared Network::Prepare(std::unique_ptr<HttpRequest> request, int timeout) {
    request->SetTimeout(timeout);
    TaskToken token{_taskTokens->nextId++, Engine::CancellationTokenSource()};
    // The list gets a copy and the task gets the original: `Clear` cancels through the first,
    // `WebRequest` polls the second.
    _taskTokens->items.push_back(token);
    return Prepared{RequestPtr(std::move(request)), std::move(token)};
}

Network::Prepared Network::WebRequestBuffer(const std::string& url, int timeout) {
    return Prepare(HttpRequest::Get(url), timeout);
}

Network::Prepared Network::WebRequestTexture(const std::string& url, int timeout) {
    return Prepare(HttpRequest::GetTexture(url), timeout);
}

Network::Prepared Network::WebRequestAudio(const std::string& url, Engine::AudioType audioType,
                                           int timeout) {
    return Prepare(HttpRequest::GetAudioClip(url, audioType), timeout);
}

Network::Prepared Network::WebRequestBundle(const std::string& url, const Engine::Hash128& hash,
                                            int timeout) {
    return Prepare(HttpRequest::GetContentBundle(url, &Engine::BundleCache::Current(), hash),
                   timeout);
}

Network::Prepared Network::WebRequestBundle(const std::string& url, int timeout) {
    // Without a cache the request can neither look the bundle up nor keep it, whatever its hash.
    return Prepare(HttpRequest::GetContentBundle(url, nullptr, Engine::Hash128()), timeout);
}

Network::Prepared Network::WebRequestPost(const std::string& url,
                                          const std::map<std::string, std::string>& formFields,
                                          int timeout) {
    return Prepare(HttpRequest::PostForm(url, formFields), timeout);
}

Network::Prepared Network::WebRequestPost(const std::string& url,
                                          std::vector<Engine::MultipartFormSection> formSections,
                                          int timeout) {
    return Prepare(HttpRequest::PostMultipart(url, std::move(formSections)), timeout);
}

Network::Prepared Network::WebRequestPost(const std::string& url, const std::string& data,
                                          int timeout) {
    // The null request passes through the usual path: `WebRequest` returns null at once, `Run`
    // logs the warning and the caller gets `nullopt`. Token id 0 matches no list entry, as real
    // ids start at 1.
    if (data.empty()) {
        // Never sent; no cancellation source is made, so none is left behind in the list.
        return Prepared{nullptr, TaskToken{0, Engine::CancellationTokenSource()}};
    }
    return Prepare(HttpRequest::Post(url, data, JSON_CONTENT_TYPE), timeout);
}

// Static, with its parameters by value: they live in the coroutine's frame, so they stay valid
// across every wait even if the client is destroyed meanwhile.
Task<Network::RequestPtr> Network::WebRequest(std::shared_ptr<TokenList> tokens, Prepared prepared,
                                              ProgressCallback progress) {
    // Only the request is moved out; the token stays in `prepared`, where `cancel` refers to it
    // and the final removal reads its id.
    RequestPtr request = std::move(prepared.request);
    if (request == nullptr) {
        co_return nullptr;
    }
    const Engine::CancellationTokenSource& cancel = prepared.token.source;
    // A cache that cannot be used will never get ready: plain requests go on without it, and a
    // bundle request fails by itself with the cache's reason.
    while (!Engine::BundleCache::Current().IsReady() &&
           Engine::BundleCache::Current().Problem().empty()) {
        // Nothing has been sent yet, so there is nothing to abort. The list needs no removal here
        // or in the loop below, because `Clear`, which did the cancelling, has already emptied it.
        if (cancel.IsCancellationRequested()) {
            Engine::Debug::Log("[Network]: cancel request");
            co_return nullptr;
        }
        co_await Engine::Yield();
    }
    request->Send();
    // Completion is tested before cancellation: a request that is already done when its task
    // resumes still delivers its result, even if `Clear` ran in between.
    while (!request->IsDone()) {
        if (cancel.IsCancellationRequested()) {
            Engine::Debug::Log("[Network]: cancel request");
            request->Abort();
            co_return nullptr;
        }
        if (progress) {
            progress(request->GetDownloadProgress());
        }
        co_await Engine::Yield();
    }
    // Reached by failed exchanges as well as successful ones. Removing the token before the last
    // progress call means a callback that sees 1 no longer finds this request in the count.
    tokens->Remove(prepared.token.id);
    if (progress) {
        progress(1.0f);
    }
    co_return request;
}

void Network::LogNullResponse() {
    Engine::Debug::LogWarning("[Network]: error request [response is null]");
}

// The log line comes first, so it is written even if a handler of the `Error` message throws.
void Network::ReportFailure(const HttpRequest& request) {
    Engine::Debug::LogError("[Netowrk]: error request [" + request.GetUrl() + ", " +
                            request.GetError() + "]");
    Messages::Network::Error::Call(
        request.GetUrl(), static_cast<std::int64_t>(request.GetResponseCode()), request.GetError());
}

// All public requests end here, in one of three ways: null (cancelled or never built) only logs a
// warning, a failed exchange is reported, and success goes to `extract`. The first two return the
// same `failed` value, so the caller cannot tell them apart from the result. `extract` runs only
// on success and need not check the request again.
template <class T, class Extract>
Task<T> Network::Run(std::shared_ptr<TokenList> tokens, Prepared prepared,
                     ProgressCallback progress, T failed, Extract extract) {
    RequestPtr request =
        co_await WebRequest(std::move(tokens), std::move(prepared), std::move(progress));
    if (request == nullptr) {
        LogNullResponse();
        co_return failed;
    }
    if (request->GetResult() == Engine::HttpResult::Success) {
        co_return extract(*request);
    }
    ReportFailure(*request);
    co_return failed;
}

// The result is dropped, but a failure is still logged and raised as an `Error` message by `Run`.
void Network::SimpleRequest(std::string url, int timeout) {
    // Nobody waits: a fault (a bus handler that throws) is logged when the task is freed.
    Run<bool>(_taskTokens, WebRequestBuffer(url, timeout), nullptr, false,
              [](HttpRequest&) { return true; });
}

Task<std::optional<std::string>>
Network::SimpleStringRequest(std::string url, ProgressCallback progress, int timeout) {
    // The optional keeps an empty answer (a value holding "") apart from a failure (`nullopt`).
    return Run<std::optional<std::string>>(
        _taskTokens, WebRequestBuffer(url, timeout), std::move(progress), std::nullopt,
        [](HttpRequest& request) { return std::optional<std::string>(request.GetText()); });
}

Task<std::optional<std::vector<std::uint8_t>>>
Network::SimpleByteRequest(std::string url, ProgressCallback progress, int timeout) {
    return Run<std::optional<std::vector<std::uint8_t>>>(
        _taskTokens, WebRequestBuffer(url, timeout), std::move(progress), std::nullopt,
        [](HttpRequest& request) {
            return std::optional<std::vector<std::uint8_t>>(request.GetBytes());
        });
}

Task<std::shared_ptr<Engine::AudioClip>> Network::Request(std::string url,
                                                          Engine::AudioType audioType,
                                                          ProgressCallback progress, int timeout) {
    return Run<std::shared_ptr<Engine::AudioClip>>(
        _taskTokens, WebRequestAudio(url, audioType, timeout), std::move(progress), nullptr,
        [](HttpRequest& request) {
            return std::shared_ptr<Engine::AudioClip>(request.TakeAudioClip());
        });
}

Task<std::optional<std::string>> Network::Request(std::string url,
                                                  std::map<std::string, std::string> param,
                                                  ProgressCallback progress, int timeout) {
    return Run<std::optional<std::string>>(
        _taskTokens, WebRequestPost(url, param, timeout), std::move(progress), std::nullopt,
        [](HttpRequest& request) { return std::optional<std::string>(request.GetText()); });
}

Task<std::optional<std::string>> Network::Request(std::string url,
                                                  std::vector<Engine::MultipartFormSection> param,
                                                  ProgressCallback progress, int timeout) {
    return Run<std::optional<std::string>>(
        _taskTokens, WebRequestPost(url, std::move(param), timeout), std::move(progress),
        std::nullopt,
        [](HttpRequest& request) { return std::optional<std::string>(request.GetText()); });
}

Task<std::shared_ptr<Engine::Texture2D>> Network::Request(std::string url,
                                                          ProgressCallback progress, int timeout) {
    return Run<std::shared_ptr<Engine::Texture2D>>(
        _taskTokens, WebRequestTexture(url, timeout), std::move(progress), nullptr,
        [](HttpRequest& request) {
            return std::shared_ptr<Engine::Texture2D>(request.TakeTexture());
        });
}

Task<std::optional<std::string>> Network::Request(std::string url, std::string data,
                                                  ProgressCallback progress, int timeout) {
    return Run<std::optional<std::string>>(
        _taskTokens, WebRequestPost(url, data, timeout), std::move(progress), std::nullopt,
        [](HttpRequest& request) { return std::optional<std::string>(request.GetText()); });
}

Task<int> Network::Request(std::string url, int timeout) {
    // -1 stands both for a failed request and for an unusable header; only the failed request also
    // raises `Error`.
    return Run<int>(_taskTokens, Prepare(HttpRequest::Head(url), timeout), nullptr, -1,
                    [](HttpRequest& request) {
                        return ParseContentLength(request.GetResponseHeader("Content-Length"));
                    });
}

Task<std::shared_ptr<Engine::ContentBundle>>
Network::Request(std::string url, Engine::Hash128 hash, ProgressCallback progress, int timeout) {
    // Both branches wait for the bundle cache before sending, since `WebRequest` does so for every
    // request, even one that bypasses the cache.
    Prepared prepared =
        hash.IsZero() ? WebRequestBundle(url, timeout) : WebRequestBundle(url, hash, timeout);
    return Run<std::shared_ptr<Engine::ContentBundle>>(
        _taskTokens, std::move(prepared), std::move(progress), nullptr, [](HttpRequest& request) {
            return std::shared_ptr<Engine::ContentBundle>(request.TakeContentBundle());
        });
}

// The count drops to zero at once, while each task notices the cancellation only when it next
// resumes and aborts then. Requests started afterwards have sources of their own and are not
// affected.
void Network::Clear() {
    for (TaskToken& token : _taskTokens->items) {
        token.source.Cancel();
    }
    _taskTokens->items.clear();
}

} // namespace GameApp
