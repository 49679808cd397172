/*
 * Turns libcrypto's per-thread error queue into a CryptoError message, or discards it.
 */
#include "engine/crypto/OpenSsl.h"

#include "engine/crypto/CryptoError.h"

#include <string>

#include <openssl/err.h>

namespace Engine::OpenSsl {

void Fail(std::string_view what) {
    std::string message(what);
    // ERR_get_error removes the entry it returns, so the loop ends with 0 once the queue is empty.
    while (const unsigned long code = ERR_get_error()) {
        char reason[256];
        ERR_error_string_n(code, reason, sizeof reason);
        message += "; ";
        message += reason;
    }
    throw CryptoError(message);
}

void ClearErrors() {
    ERR_clear_error();
}

} // namespace Engine::OpenSsl
