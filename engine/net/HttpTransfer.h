#pragma once

// Internal to engine/net: the libcurl side of one request. Only engine/net sources include it.

#include "engine/net/HttpRequest.h"

#include <curl/curl.h>

namespace Engine {

struct HttpRequest::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    curl_mime* mime = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        if (mime != nullptr) {
            curl_mime_free(mime);
        }
        if (headers != nullptr) {
            curl_slist_free_all(headers);
        }
        if (easy != nullptr) {
            curl_easy_cleanup(easy);
        }
    }
};

} // namespace Engine
