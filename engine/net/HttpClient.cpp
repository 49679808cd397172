/*
 * Drives requests over one libcurl multi handle without threads of its own. `Start` puts a request
 * into one of two lists: those with a transfer join the multi handle, those without one wait to be
 * answered from the bundle cache. `Poll` completes the cached ones, advances the transfers and
 * hands each ended one back to its request. The lists hold plain pointers, so a request must leave
 * through `Remove` before it is destroyed.
 */
#include "engine/net/HttpClient.h"

#include "engine/context/ContextSlots.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpTransfer.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

namespace Engine {

namespace {

// If the initialisation throws, `call_once` leaves the flag unset, so the next client constructed
// tries again.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            throw std::runtime_error("[Network]: libcurl does not initialise");
        }
    });
}

} // namespace

HttpClient& HttpClient::Current() {
    return RequireCurrent(ContextSlots::installed.http, "HttpClient");
}

void HttpClient::SetCurrent(HttpClient* client) {
    ContextSlots::installed.http = client;
}

HttpClient::HttpClient() {
    GlobalInit();
    _multi = curl_multi_init();
    if (_multi == nullptr) {
        throw std::runtime_error("[Network]: cannot create a transfer set");
    }
    // Requests beyond this many per host wait inside the set for a connection to come free (and
    // reuse it), as browsers do; hundreds of parallel connects overrun small servers' backlogs.
    curl_multi_setopt(static_cast<CURLM*>(_multi), CURLMOPT_MAX_HOST_CONNECTIONS,
                      static_cast<long>(MAX_HOST_CONNECTIONS));
}

HttpClient::~HttpClient() {
    // `Remove` shrinks `_running` on each pass, which ends the loop. It must run before `Fail`,
    // because `Fail` drops the transfer whose easy handle `Remove` still needs.
    while (!_running.empty()) {
        HttpRequest* request = _running.back();
        Remove(*request);
        request->Fail(HttpResult::ConnectionError, "Request aborted");
    }
    for (HttpRequest* request : _fromCache) {
        request->_client = nullptr;
    }
    curl_multi_cleanup(static_cast<CURLM*>(_multi));
}

void HttpClient::Start(HttpRequest& request) {
    request._client = this;
    if (request._transfer == nullptr) {
        _fromCache.push_back(&request);
        return;
    }
    CURLMcode code = curl_multi_add_handle(static_cast<CURLM*>(_multi), request._transfer->easy);
    // A request the set refuses is detached and failed at once and never enters `_running`, so
    // `Poll` does not see it.
    if (code != CURLM_OK) {
        request._client = nullptr;
        request.Fail(HttpResult::ConnectionError, curl_multi_strerror(code));
        return;
    }
    _running.push_back(&request);
}

void HttpClient::Remove(HttpRequest& request) {
    auto cached = std::find(_fromCache.begin(), _fromCache.end(), &request);
    if (cached != _fromCache.end()) {
        _fromCache.erase(cached);
    }
    auto it = std::find(_running.begin(), _running.end(), &request);
    if (it != _running.end()) {
        // Swap-and-pop: order does not matter, and 200 requests make the shift show.
        *it = _running.back();
        _running.pop_back();
        curl_multi_remove_handle(static_cast<CURLM*>(_multi), request._transfer->easy);
    }
    request._client = nullptr;
}

void HttpClient::Poll() {
    if (!_fromCache.empty()) {
        std::vector<HttpRequest*> ready;
        // Swapping the list out first means a request started during the loop lands in the emptied
        // list and waits for the next poll.
        ready.swap(_fromCache);
        for (HttpRequest* request : ready) {
            request->_client = nullptr;
            request->CompleteFromCache();
        }
    }
    if (_running.empty()) {
        return;
    }
    auto* multi = static_cast<CURLM*>(_multi);
    int stillRunning = 0;
    curl_multi_perform(multi, &stillRunning);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        HttpRequest* request = nullptr;
        // Gives back the pointer that `HttpRequest::Send` stored with `CURLOPT_PRIVATE`.
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
        // The result is copied first because libcurl's message does not survive
        // `curl_multi_remove_handle`, which `Remove` calls.
        CURLcode result = message->data.result;
        Remove(*request);
        request->Finish(static_cast<int>(result), request->_transfer->errorBuffer);
    }
}

void HttpClient::WaitForActivity(int milliseconds) {
    // Cached requests are already answerable, so waiting on sockets would only delay them.
    if (_running.empty() || !_fromCache.empty()) {
        return;
    }
    curl_multi_poll(static_cast<CURLM*>(_multi), nullptr, 0, milliseconds, nullptr);
}

} // namespace Engine
