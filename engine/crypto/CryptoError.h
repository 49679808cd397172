#pragma once

#include <stdexcept>

namespace Engine {

/// A digest, cipher or encoding step that failed: malformed Base64, a key of the wrong size, cipher
/// text of the wrong length or with bad padding, or the crypto library refusing an operation. The
/// message says which, and never carries key bytes.
class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Engine
