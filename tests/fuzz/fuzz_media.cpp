// Reads the input as a PNG picture and as a WAV sound. Bad input may raise std::runtime_error
// and nothing else; a picture that decodes must encode and decode again to the same pixels.
#include "engine/assets/AudioClip.h"
#include "engine/assets/Texture2D.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <stdexcept>

namespace {

void ReadAsPicture(std::span<const std::uint8_t> bytes) {
    std::unique_ptr<Engine::Texture2D> texture;
    try {
        texture = Engine::Texture2D::FromPng("fuzz", bytes);
    } catch (const std::runtime_error&) {
        return;
    }
    auto again = Engine::Texture2D::FromPng("again", texture->EncodeToPng());
    if (again->GetWidth() != texture->GetWidth() || again->GetHeight() != texture->GetHeight() ||
        again->GetRawTextureData() != texture->GetRawTextureData()) {
        std::abort();
    }
}

void ReadAsSound(std::span<const std::uint8_t> bytes) {
    try {
        auto clip = Engine::AudioClip::FromWav("fuzz", bytes);
        if (clip->GetData().size() !=
            static_cast<std::size_t>(clip->GetSamples()) * clip->GetChannels()) {
            std::abort();
        }
    } catch (const std::runtime_error&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    ReadAsPicture(bytes);
    ReadAsSound(bytes);
    return 0;
}
