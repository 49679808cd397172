/*
 * Assembles WAV files in memory, byte by byte. The Put functions append to the caller's buffer,
 * PutChunk frames a body with its id and size, and FormatChunk makes the body of the format chunk.
 * Wav frames a format and a data chunk and passes them to Riff, which needs the finished chunks
 * because the total size stands ahead of them.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace Engine::Testing {

// Builders of RIFF/WAVE files for the tests; every value little-endian.

using Bytes = std::vector<std::uint8_t>;

inline void PutU16(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void PutU32(Bytes& out, std::uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

// Exactly four characters of `id` are copied, so it must have at least four. The stored size
// leaves out the pad byte: a 3-byte body has size 3 but takes 8 + 3 + 1 = 12 bytes.
inline void PutChunk(Bytes& out, const char* id, const Bytes& body, bool pad = true) {
    out.insert(out.end(), id, id + 4);
    PutU32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    if (pad && body.size() % 2 == 1) {
        out.push_back(0);
    }
}

/// The fields of a format chunk; `extensible` writes the extensible layout around `tag`.
struct WavFormat {
    std::uint16_t tag = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 8000;
    std::uint16_t bits = 16;
    bool extensible = false;
    std::uint16_t blockAlign = 0; // 0: the right one
};

inline Bytes FormatChunk(const WavFormat& f) {
    Bytes body;
    // Bytes per frame over all channels: 2 channels of 16 bits give 2 * 2 = 4. A non-zero
    // `blockAlign` replaces this and also changes the byte rate derived from it.
    std::uint16_t align = f.blockAlign != 0 ? f.blockAlign : f.channels * (f.bits / 8);
    PutU16(body, f.extensible ? 0xFFFE : f.tag);
    PutU16(body, f.channels);
    PutU32(body, f.rate);
    PutU32(body, f.rate * align);
    PutU16(body, align);
    PutU16(body, f.bits);
    if (f.extensible) {
        // Size of the extension after this field: 2 + 4 + 2 + 14 = 22 bytes, which brings the body
        // to 40.
        PutU16(body, 22);
        PutU16(body, f.bits);
        PutU32(body, 0);
        PutU16(body, f.tag);
        const Bytes tail = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                            0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        body.insert(body.end(), tail.begin(), tail.end());
    }
    return body;
}

/// A RIFF/WAVE file of the given chunks (already framed), with the RIFF size made right.
inline Bytes Riff(const Bytes& chunks) {
    Bytes out = {'R', 'I', 'F', 'F'};
    // The 4 counts the WAVE id, which comes after the size field.
    PutU32(out, static_cast<std::uint32_t>(chunks.size() + 4));
    out.insert(out.end(), {'W', 'A', 'V', 'E'});
    out.insert(out.end(), chunks.begin(), chunks.end());
    return out;
}

inline Bytes Wav(const WavFormat& format, const Bytes& data) {
    Bytes chunks;
    PutChunk(chunks, "fmt ", FormatChunk(format));
    PutChunk(chunks, "data", data);
    return Riff(chunks);
}

inline Bytes Le(std::initializer_list<std::uint32_t> values, int bytesEach) {
    Bytes out;
    for (std::uint32_t v : values) {
        for (int i = 0; i < bytesEach; ++i) {
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        }
    }
    return out;
}

// Patches a copy, so the argument can be reused. Bytes that would fall past the end are dropped:
// with `at` two before the end, only the low two bytes are written.
inline Bytes WithU32(Bytes bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4 && at + i < bytes.size(); ++i) {
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    return bytes;
}

inline Bytes Floats(std::initializer_list<float> values) {
    Bytes out;
    for (float v : values) {
        PutU32(out, std::bit_cast<std::uint32_t>(v));
    }
    return out;
}

} // namespace Engine::Testing
