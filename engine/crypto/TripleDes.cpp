/*
 * Enciphers and deciphers byte spans through one routine, Run, which both public functions call
 * with a direction flag. Run expands the key, checks the input length and only then makes a cipher
 * context, so bad arguments fail before any cipher work. One update call takes the whole input and
 * the final call deals with the padding block; the two byte counts together give the size of the
 * result.
 */
#include "engine/crypto/TripleDes.h"

#include "engine/crypto/CryptoError.h"
#include "engine/crypto/OpenSsl.h"

#include <algorithm>
#include <array>
#include <climits>
#include <string>

#include <openssl/crypto.h>

namespace Engine {

namespace {

constexpr std::size_t BLOCK_SIZE = 8;
constexpr std::size_t TWO_KEY_SIZE = 16;
constexpr std::size_t THREE_KEY_SIZE = 24;

/// The three-key form of `key`, wiped when it goes.
class ExpandedKey {
public:
    explicit ExpandedKey(std::span<const std::uint8_t> key) {
        if (key.size() == THREE_KEY_SIZE) {
            std::copy(key.begin(), key.end(), _bytes.begin());
        } else if (key.size() == TWO_KEY_SIZE) {
            std::copy(key.begin(), key.end(), _bytes.begin());
            // Repeats bytes 0 to 7 at 16 to 23, so the 16 bytes K1 K2 become K1 K2 K1.
            std::copy(key.begin(), key.begin() + 8, _bytes.begin() + TWO_KEY_SIZE);
        } else {
            throw CryptoError("Triple-DES: the key must be 16 or 24 bytes, not " +
                              std::to_string(key.size()));
        }
    }
    // OPENSSL_cleanse is not optimised away, as a plain memset on a dying object may be.
    ~ExpandedKey() { OPENSSL_cleanse(_bytes.data(), _bytes.size()); }
    ExpandedKey(const ExpandedKey&) = delete;
    ExpandedKey& operator=(const ExpandedKey&) = delete;

    const unsigned char* Data() const { return _bytes.data(); }

private:
    std::array<unsigned char, THREE_KEY_SIZE> _bytes{};
};

std::vector<std::uint8_t> Run(bool encrypt, std::span<const std::uint8_t> key,
                              std::span<const std::uint8_t> input) {
    const ExpandedKey fullKey(key);
    // Padding adds 1 to 8 bytes, so even an empty plain text enciphers to 8. Cipher text of 0 or
    // 12 bytes is refused here; 8 or 16 go on.
    if (!encrypt && (input.empty() || input.size() % BLOCK_SIZE != 0)) {
        throw CryptoError("Triple-DES: cipher text of " + std::to_string(input.size()) +
                          " bytes is not a positive multiple of 8");
    }
    // EVP_CipherUpdate takes its length as an int; the spare block keeps the padded total within
    // int too.
    if (input.size() > static_cast<std::size_t>(INT_MAX) - BLOCK_SIZE) {
        throw CryptoError("Triple-DES: input of " + std::to_string(input.size()) +
                          " bytes is too long");
    }
    const OpenSsl::CipherContext context(EVP_CIPHER_CTX_new());
    if (!context) {
        OpenSsl::Fail("Triple-DES: cannot make a cipher context");
    }
    if (EVP_CipherInit_ex2(context.get(), EVP_des_ede3_ecb(), fullKey.Data(), nullptr,
                           encrypt ? 1 : 0, nullptr) != 1) {
        OpenSsl::Fail("Triple-DES: cannot set up the cipher");
    }
    // PKCS7 is libcrypto's default; set it anyway, the stored form depends on it.
    if (EVP_CIPHER_CTX_set_padding(context.get(), 1) != 1) {
        OpenSsl::Fail("Triple-DES: cannot set the padding");
    }

    // Room for the largest result: 5 bytes encipher to 8 and 16 to 24. The resize at the end trims
    // the rest.
    std::vector<std::uint8_t> output(input.size() + BLOCK_SIZE);
    int written = 0;
    if (!input.empty() && EVP_CipherUpdate(context.get(), output.data(), &written, input.data(),
                                           static_cast<int>(input.size())) != 1) {
        OpenSsl::Fail(encrypt ? "Triple-DES: cannot encipher" : "Triple-DES: cannot decipher");
    }
    int last = 0;
    if (EVP_CipherFinal_ex(context.get(), output.data() + written, &last) != 1) {
        if (encrypt) {
            OpenSsl::Fail("Triple-DES: cannot finish enciphering");
        }
        // The usual cause is a wrong key or altered text; libcrypto's reason adds nothing.
        OpenSsl::ClearErrors();
        // The update may already have written deciphered blocks here, so they are wiped before the
        // throw.
        OPENSSL_cleanse(output.data(), output.size());
        throw CryptoError("Triple-DES: bad padding (wrong key or damaged cipher text)");
    }
    output.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(last));
    return output;
}

} // namespace

std::vector<std::uint8_t> TripleDesEncrypt(std::span<const std::uint8_t> key,
                                           std::span<const std::uint8_t> plain) {
    return Run(true, key, plain);
}

std::vector<std::uint8_t> TripleDesDecrypt(std::span<const std::uint8_t> key,
                                           std::span<const std::uint8_t> cipher) {
    return Run(false, key, cipher);
}

} // namespace Engine
