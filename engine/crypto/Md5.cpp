/*
 * Computes an MD5 digest by taking one fresh libcrypto context through init, update and final; a
 * step that fails ends in OpenSsl::Fail.
 */
#include "engine/crypto/Md5.h"

#include "engine/crypto/Bytes.h"
#include "engine/crypto/OpenSsl.h"

namespace Engine {

Md5Digest Md5(std::span<const std::uint8_t> bytes) {
    const OpenSsl::DigestContext context(EVP_MD_CTX_new());
    if (!context) {
        OpenSsl::Fail("MD5: cannot make a digest context");
    }
    if (EVP_DigestInit_ex2(context.get(), EVP_md5(), nullptr) != 1) {
        OpenSsl::Fail("MD5: cannot start the digest");
    }
    // An empty span may carry a null data pointer, so the update is skipped and the final step
    // yields the digest of zero bytes.
    if (!bytes.empty() && EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) != 1) {
        OpenSsl::Fail("MD5: cannot digest the input");
    }
    Md5Digest digest{};
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), digest.data(), &length) != 1 || length != digest.size()) {
        OpenSsl::Fail("MD5: cannot finish the digest");
    }
    return digest;
}

Md5Digest Md5(std::string_view text) {
    return Md5(AsBytes(text));
}

} // namespace Engine
