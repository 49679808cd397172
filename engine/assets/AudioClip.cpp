/*
 * Turns WAV bytes into interleaved float samples. FromWav walks the chunk list once and only notes
 * where the sample bytes lie, so the format and data chunks may come in either order; decoding
 * starts after the walk. ReadFormat refuses every tag and sample size that DecodeSample has no
 * case for, which leaves DecodeSample without a failure path. Bad files end in Fail as a
 * runtime_error, while the constructor checks its arguments itself, so clips made from code obey
 * the same limits.
 */
#include "engine/assets/AudioClip.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>

namespace Engine {

namespace {

constexpr std::uint16_t kFormatPcm = 0x0001;
constexpr std::uint16_t kFormatFloat = 0x0003;
// With this tag the real one sits further on, in the chunk's sub-format.
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// Bytes 2..15 of the sub-format identifier that every standard extensible format shares; the
// first two hold the plain format tag.
constexpr std::uint8_t kSubFormatTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                             0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// WAV numbers are little-endian. Building them byte by byte works on any host order and alignment:
// 44 AC gives 0xAC44, which is 44100. The caller must have checked that the bytes exist.
std::uint16_t ReadU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// Each byte is widened before its shift, because a plain int shifted by 24 could run into the sign
// bit.
std::uint32_t ReadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Being noreturn, it lets the code after a check rely on what was checked, such as `format`
// holding a value.
[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error("WAV: " + what);
}

// A chunk id for messages; bytes that are not printable show as '?'.
std::string ChunkName(const std::uint8_t* id) {
    std::string name = "'";
    for (int i = 0; i < 4; ++i) {
        name += (id[i] >= 0x20 && id[i] < 0x7F) ? static_cast<char>(id[i]) : '?';
    }
    return name + "'";
}

// The header values after checking, widened to int. blockAlign counts the bytes of one frame over
// all channels, bits the size of a single sample.
struct WavFormat {
    std::uint16_t tag = 0; // kFormatPcm or kFormatFloat once read
    int channels = 0;
    int frequency = 0;
    int blockAlign = 0;
    int bits = 0;
};

// Expects `size` readable bytes at `chunk`. What it returns has a tag of PCM or float and a
// blockAlign of at least 1, so FromWav can divide by it.
WavFormat ReadFormat(const std::uint8_t* chunk, std::uint32_t size) {
    if (size < 16) {
        Fail("the 'fmt ' chunk has " + std::to_string(size) + " bytes, fewer than 16");
    }
    WavFormat format;
    format.tag = ReadU16(chunk);
    std::uint16_t channels = ReadU16(chunk + 2);
    std::uint32_t frequency = ReadU32(chunk + 4);
    std::uint16_t blockAlign = ReadU16(chunk + 12);
    std::uint16_t bits = ReadU16(chunk + 14);
    if (format.tag == kFormatExtensible) {
        // 40 is the 16 basic bytes, a 2-byte extension length and 22 bytes of extension. The size
        // test comes first so that the length at offset 16 is read only when it is there.
        if (size < 40 || ReadU16(chunk + 16) < 22) {
            Fail("the extensible 'fmt ' chunk is too short for its sub-format");
        }
        if (std::memcmp(chunk + 26, kSubFormatTail, sizeof kSubFormatTail) != 0) {
            Fail("unsupported extensible sub-format");
        }
        // The sub-format's tag goes through the same checks as a plain one, so an extensible tag
        // nested here is refused as unsupported.
        format.tag = ReadU16(chunk + 24);
    }
    if (format.tag == kFormatPcm) {
        if (bits != 8 && bits != 16 && bits != 24 && bits != 32) {
            Fail("unsupported PCM sample size of " + std::to_string(bits) + " bits");
        }
    } else if (format.tag == kFormatFloat) {
        if (bits != 32) {
            Fail("unsupported float sample size of " + std::to_string(bits) + " bits");
        }
    } else {
        char tag[8];
        std::snprintf(tag, sizeof tag, "0x%04X", static_cast<unsigned>(format.tag));
        Fail(std::string("unsupported format tag ") + tag);
    }
    if (channels < 1 || channels > AudioClip::MAX_CHANNELS) {
        Fail(std::to_string(channels) + " channels is outside 1.." +
             std::to_string(AudioClip::MAX_CHANNELS));
    }
    // Compared while still unsigned: a rate above the int range would turn negative if it were
    // narrowed first.
    if (frequency < 1 || frequency > static_cast<std::uint32_t>(AudioClip::MAX_FREQUENCY)) {
        Fail("sample rate " + std::to_string(frequency) + " is outside 1.." +
             std::to_string(AudioClip::MAX_FREQUENCY));
    }
    // Samples must be packed without padding: 2 channels of 16 bits need exactly 4. 24-bit samples
    // stored in 4 bytes each are refused, as the decoding loop steps by bits / 8.
    if (blockAlign != channels * (bits / 8)) {
        Fail("block align " + std::to_string(blockAlign) + " does not match " +
             std::to_string(channels) + " channels of " + std::to_string(bits) + " bits");
    }
    format.channels = channels;
    format.frequency = static_cast<int>(frequency);
    format.blockAlign = blockAlign;
    format.bits = bits;
    return format;
}

// Reads bits / 8 bytes at `p`. Integers are divided by 2^(bits - 1), so the most negative value
// becomes exactly -1; floats keep their stored bits.
float DecodeSample(const WavFormat& format, const std::uint8_t* p) {
    if (format.tag == kFormatFloat) {
        return std::bit_cast<float>(ReadU32(p));
    }
    switch (format.bits) {
    case 8:
        // 8-bit samples are unsigned around 128: 0 gives -1, 128 gives 0 and 255 gives 127/128.
        return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 16:
        return static_cast<std::int16_t>(ReadU16(p)) / 32768.0f;
    case 24: {
        // Into the top three bytes, then an arithmetic shift carries the sign down.
        std::uint32_t raw = (static_cast<std::uint32_t>(p[0]) << 8) |
                            (static_cast<std::uint32_t>(p[1]) << 16) |
                            (static_cast<std::uint32_t>(p[2]) << 24);
        // Bytes FF FF FF make 0xFFFFFF00, which shifts down to -1; without the sign they would
        // read as 16777215, almost 2 after the division.
        return static_cast<float>(static_cast<std::int32_t>(raw) >> 8) / 8388608.0f;
    }
    default:
        // The quotient is exact in double, so rounding happens once, in the cast to float. The
        // largest value, 2147483647, rounds to 1.
        return static_cast<float>(static_cast<std::int32_t>(ReadU32(p)) / 2147483648.0);
    }
}

} // namespace

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<float> data)
    : Object(std::move(name))
    , _channels(channels)
    , _frequency(frequency)
    , _samples(0)
    , _data(std::move(data)) {
    if (channels < 1 || channels > MAX_CHANNELS) {
        throw std::invalid_argument("AudioClip: " + std::to_string(channels) +
                                    " channels is outside 1.." + std::to_string(MAX_CHANNELS));
    }
    if (frequency < 1 || frequency > MAX_FREQUENCY) {
        throw std::invalid_argument("AudioClip: frequency " + std::to_string(frequency) +
                                    " is outside 1.." + std::to_string(MAX_FREQUENCY));
    }
    // Relies on the channel check above, which keeps the modulo from dividing by zero. It looks at
    // _data because the parameter has been moved from. Six values over 2 channels pass as 3
    // frames; seven are refused.
    if (_data.empty() || _data.size() % channels != 0 || _data.size() > MAX_VALUES) {
        throw std::invalid_argument("AudioClip: " + std::to_string(_data.size()) +
                                    " values is not a whole number of frames of " +
                                    std::to_string(channels) + " channels within the limit");
    }
    _samples = static_cast<int>(_data.size() / channels);
}

std::unique_ptr<AudioClip> AudioClip::FromWav(std::string name,
                                              std::span<const std::uint8_t> bytes) {
    const std::uint8_t* file = bytes.data();
    if (bytes.size() < 12) {
        Fail("the file has " + std::to_string(bytes.size()) + " bytes, too few for a header");
    }
    if (std::memcmp(file, "RIFF", 4) != 0 || std::memcmp(file + 8, "WAVE", 4) != 0) {
        Fail("not a RIFF/WAVE file");
    }
    std::uint32_t riffSize = ReadU32(file + 4);
    // The RIFF size leaves out the first 8 bytes but counts the "WAVE" text, hence the minimum of
    // 4. A 44-byte file with nothing after the RIFF chunk declares 36.
    if (riffSize < 4 || riffSize > bytes.size() - 8) {
        Fail("the RIFF size " + std::to_string(riffSize) + " does not fit the file of " +
             std::to_string(bytes.size()) + " bytes");
    }
    std::size_t end = std::size_t{8} + riffSize; // bytes after the RIFF chunk are not ours
    std::size_t position = 12;
    std::optional<WavFormat> format;
    const std::uint8_t* data = nullptr;
    std::uint32_t dataSize = 0;
    // An odd-sized last chunk without its pad byte leaves `position` one past `end`, so the test
    // has to be < and not !=.
    while (position < end) {
        if (end - position < 8) {
            Fail("the chunk header at byte " + std::to_string(position) + " is cut off");
        }
        const std::uint8_t* id = file + position;
        std::uint32_t size = ReadU32(file + position + 4);
        std::size_t body = position + 8;
        // Compares with the bytes left instead of adding `size` to `body`, so a huge size cannot
        // wrap. The header check above keeps `body` from passing `end`.
        if (size > end - body) {
            Fail("the " + ChunkName(id) + " chunk at byte " + std::to_string(position) +
                 " declares " + std::to_string(size) + " bytes, past the end of the file");
        }
        if (std::memcmp(id, "fmt ", 4) == 0) {
            if (format) {
                Fail("more than one 'fmt ' chunk");
            }
            format = ReadFormat(file + body, size);
        } else if (std::memcmp(id, "data", 4) == 0) {
            // An empty chunk sets the pointer too, so null means that none was seen.
            if (data != nullptr) {
                Fail("more than one 'data' chunk");
            }
            data = file + body;
            dataSize = size;
        }
        // Chunks are padded to an even length; a missing pad byte after the last one is harmless.
        position = body + size + (size & 1u);
    }
    if (!format) {
        Fail("no 'fmt ' chunk");
    }
    if (data == nullptr) {
        Fail("no 'data' chunk");
    }
    // Has to wait until the walk is over, since the format chunk may follow the data.
    if (dataSize % format->blockAlign != 0) {
        Fail("the 'data' chunk of " + std::to_string(dataSize) +
             " bytes is not a whole number of " + std::to_string(format->blockAlign) +
             "-byte frames");
    }
    std::size_t frames = dataSize / format->blockAlign;
    if (frames == 0) {
        Fail("the 'data' chunk holds no samples");
    }
    std::size_t values = frames * format->channels;
    // Checked before the buffer is allocated, because decoding can enlarge the data: 8-bit samples
    // take four times their size as floats.
    if (values > MAX_VALUES) {
        Fail(std::to_string(values) + " samples is more than the limit of " +
             std::to_string(MAX_VALUES));
    }
    std::vector<float> samples(values);
    std::size_t sampleBytes = format->bits / 8;
    for (std::size_t i = 0; i < values; ++i) {
        // As blockAlign equals channels times sampleBytes, stepping by sample crosses from frame
        // to frame without gaps and keeps the file's interleaving.
        samples[i] = DecodeSample(*format, data + i * sampleBytes);
    }
    return std::make_unique<AudioClip>(std::move(name), format->channels, format->frequency,
                                       std::move(samples));
}

} // namespace Engine
