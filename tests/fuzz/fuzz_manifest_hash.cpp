// Reads the input as a bundle manifest text and as an address, the way the external resource
// manager does. Nothing may throw; a hash that reads must read again from a well-formed manifest
// holding it; an address's cache key must be a plain file name or nothing.
#include "app/Core/ExternalResourceManager/ExternalResourceManager.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

void ReadAsManifest(std::string_view text) {
    std::optional<Engine::Hash128> hash = ExternalResourceManager::GetHashFromManifest(text);
    if (!hash.has_value()) {
        return;
    }
    const std::string again = "ManifestFileVersion: 1\nBundle: b\nSize: 0\nAssets: 0\nHashes:\n"
                              "  Hash: " +
                              hash->ToString() + "\nNames:\n";
    if (ExternalResourceManager::GetHashFromManifest(again) != hash) {
        std::abort();
    }
}

void ReadAsAddress(std::string_view url) {
    const std::string key = ExternalResourceManager::GetFileNameFromUrl(url);
    if (key == "." || key == "..") {
        std::abort();
    }
    for (char c : key) {
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    ReadAsManifest(input);
    ReadAsAddress(input);
    return 0;
}
