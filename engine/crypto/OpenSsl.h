#pragma once

// Helpers shared by the engine's sources that call libcrypto; not for the layers above (no
// engine header includes OpenSSL's).

#include <memory>
#include <string_view>

#include <openssl/evp.h>

namespace Engine::OpenSsl {

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
struct DigestContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

/// Owns a cipher context; freed on every path out of the function that made it.
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;
/// Owns a digest context.
using DigestContext = std::unique_ptr<EVP_MD_CTX, DigestContextFree>;

/// Throws CryptoError with `what` and the reasons libcrypto queued on this thread, and empties
/// that queue so a later, unrelated failure does not report these reasons again.
[[noreturn]] void Fail(std::string_view what);

/// Empties this thread's libcrypto error queue (after a failure the caller reports itself).
void ClearErrors();

} // namespace Engine::OpenSsl
