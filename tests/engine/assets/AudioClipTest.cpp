/*
 * Checks how AudioClip turns WAV bytes into float samples, and which files and clip shapes it
 * refuses. The inputs are built in memory by the WavWriter helpers: a format and sample bytes
 * become chunks, and the chunks are wrapped in a RIFF file that FromWav decodes. Faulty files are
 * mostly made by changing one thing in a good one, so that the expected message can be tied to
 * that change. Decoding faults surface as std::runtime_error, while a bad shape given to the
 * constructor is std::invalid_argument.
 */
#include "engine/assets/AudioClip.h"

#include "tests/engine/assets/WavWriter.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Testing::Bytes;
using Testing::Floats;
using Testing::FormatChunk;
using Testing::Le;
using Testing::PutChunk;
using Testing::Riff;
using Testing::Wav;
using Testing::WavFormat;
using Testing::WithU32;

TEST(AudioClipWavTest, EveryPcmAndFloatFormatDecodesToFloatSamples) {
    struct Case {
        const char* name;
        // The values run format tag (1 for PCM, 3 for float), channels, sample rate and bits per
        // sample, then optionally the extensible flag and a block align that replaces the matching
        // one.
        WavFormat format;
        Bytes data;
        std::vector<float> expected;
    };
    // Eight-bit samples are unsigned around 128, so 192 becomes (192 - 128) / 128 = 0.5. Wider
    // ones are signed and divided by half their range: 0x4000 / 32768 = 0.5, and the 24-bit
    // 0xC00000 is -4194304, which gives -0.5.
    const Case cases[] = {
        {"mono unsigned 8", {1, 1, 8000, 8}, {0, 128, 255, 192}, {-1.0f, 0.0f, 127 / 128.0f, 0.5f}},
        {"stereo 16",
         {1, 2, 44100, 16},
         Le({0x8000, 0, 0x7FFF, 0x4000}, 2),
         {-1.0f, 0.0f, 32767 / 32768.0f, 0.5f}},
        {"mono 24",
         {1, 1, 48000, 24},
         Le({0x800000, 0, 0x7FFFFF, 0xC00000}, 3),
         {-1.0f, 0.0f, 8388607 / 8388608.0f, -0.5f}},
        {"stereo 32",
         {1, 2, 22050, 32},
         Le({0x80000000, 0, 0x40000000, 0xC0000000}, 4),
         {-1.0f, 0.0f, 0.5f, -0.5f}},
        // Float samples are taken as stored, even outside [-1, 1].
        {"mono float",
         {3, 1, 16000, 32},
         Floats({-1.0f, 0.0f, 0.25f, 1.5f}),
         {-1.0f, 0.0f, 0.25f, 1.5f}},
        {"four channels 16 extensible",
         {1, 4, 8000, 16, true},
         Le({0x8000, 0x4000, 0, 0xC000}, 2),
         {-1.0f, 0.5f, 0.0f, -0.5f}},
        {"stereo float extensible", {3, 2, 8000, 32, true}, Floats({0.5f, -0.5f}), {0.5f, -0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto clip = AudioClip::FromWav("beep", Wav(c.format, c.data));
        EXPECT_EQ(clip->GetName(), "beep");
        EXPECT_EQ(clip->GetChannels(), c.format.channels);
        EXPECT_EQ(clip->GetFrequency(), static_cast<int>(c.format.rate));
        // A frame is one value for each channel, so the four values of "stereo 16" make two
        // frames. Samples and length are counted in frames, not in single values.
        int frames = static_cast<int>(c.expected.size()) / c.format.channels;
        EXPECT_EQ(clip->GetSamples(), frames);
        EXPECT_FLOAT_EQ(clip->GetLength(), static_cast<float>(frames) / c.format.rate);
        // Exact comparison works because each expected value is a fraction over a power of two
        // that a float holds without rounding.
        EXPECT_EQ(clip->GetData(), c.expected);
    }
}

TEST(AudioClipWavTest, OtherChunksAreSkippedWithTheirPadByteAndBytesAfterTheRiffAreIgnored) {
    Bytes chunks;
    PutChunk(chunks, "LIST", {'a', 'b', 'c'}); // odd: one pad byte follows
    PutChunk(chunks, "fmt ", FormatChunk({1, 1, 8000, 8}));
    // An unneeded chunk between the format and the data, so the reader has to search for the data
    // chunk and cannot assume that it follows directly.
    PutChunk(chunks, "fact", Le({2}, 4));
    PutChunk(chunks, "data", {0, 255, 64}, false); // the last chunk may lack its pad byte
    Bytes file = Riff(chunks);
    // Added after Riff has written its size, so these bytes lie outside the declared length. Put
    // in earlier, they would count as a cut-off chunk.
    file.insert(file.end(), {'j', 'u', 'n', 'k'});
    auto clip = AudioClip::FromWav("clip", file);
    EXPECT_EQ(clip->GetData(), (std::vector<float>{-1.0f, 127 / 128.0f, -0.5f}));
}

TEST(AudioClipWavTest, MalformedFilesThrowAMessageSayingWhy) {
    const WavFormat mono16{1, 1, 8000, 16};
    const Bytes good = Wav(mono16, Le({1, 2}, 2));
    // Builds a file with a single chunk, for the cases where the format or the data is absent.
    auto only = [](const char* id, const Bytes& body) {
        Bytes chunks;
        PutChunk(chunks, id, body);
        return Riff(chunks);
    };
    auto twoData = [&] {
        Bytes chunks;
        PutChunk(chunks, "fmt ", FormatChunk(mono16));
        PutChunk(chunks, "data", Le({1}, 2));
        PutChunk(chunks, "data", Le({1}, 2));
        return Riff(chunks);
    };
    // Leaves a chunk identifier without the four size bytes that should follow. It goes in before
    // Riff wraps the chunks, so the declared RIFF size is right and the fault is found in the
    // chunk itself.
    auto trailingHeaderBytes = [&] {
        Bytes chunks;
        PutChunk(chunks, "fmt ", FormatChunk(mono16));
        PutChunk(chunks, "data", Le({1}, 2));
        chunks.insert(chunks.end(), {'L', 'I', 'S', 'T'});
        return Riff(chunks);
    };
    Bytes shortFormat = FormatChunk(mono16);
    shortFormat.resize(14);
    // Offsets in a file of one plain format chunk (12 + 8 + 16 bytes), then the data chunk.
    constexpr std::size_t kDataSizeAt = 40;
    // The RIFF size follows the four identifier bytes at the start of the file.
    constexpr std::size_t kRiffSizeAt = 4;

    struct Case {
        const char* name;
        Bytes bytes;
        const char* message;
    };
    // The good file holds 4 data bytes, so a declared 6 runs two past the end. The huge sizes
    // would wrap if a 32-bit sum were used to check them. Three 16-bit values are 6 bytes, no
    // whole number of 4-byte stereo frames. The 33-channel file holds exactly one full frame,
    // which leaves the channel count as its only fault.
    const Case cases[] = {
        {"empty", {}, "too few for a header"},
        {"short header", Bytes(good.begin(), good.begin() + 11), "too few for a header"},
        {"not RIFF", WithU32(good, 0, 0x46464952 + 1), "not a RIFF/WAVE file"},
        {"not WAVE", WithU32(good, 8, 0x41564157 + 1), "not a RIFF/WAVE file"},
        {"RIFF size past the end", WithU32(good, kRiffSizeAt, 4000), "RIFF size 4000"},
        {"RIFF size huge", WithU32(good, kRiffSizeAt, 0xFFFFFFFF), "does not fit the file"},
        {"data past the end", WithU32(good, kDataSizeAt, 6), "declares 6 bytes, past the end"},
        {"data size huge", WithU32(good, kDataSizeAt, 0xFFFFFFF0), "past the end"},
        {"file cut inside the data", Bytes(good.begin(), good.end() - 1), "RIFF size"},
        {"chunk header cut off", trailingHeaderBytes(), "is cut off"},
        {"format chunk too short", only("fmt ", shortFormat), "fewer than 16"},
        {"no format chunk", only("data", Le({1}, 2)), "no 'fmt ' chunk"},
        {"no data chunk", only("fmt ", FormatChunk(mono16)), "no 'data' chunk"},
        {"two data chunks", twoData(), "more than one 'data' chunk"},
        {"12-bit PCM", Wav({1, 1, 8000, 12, false, 2}, Le({1}, 2)), "PCM sample size of 12"},
        {"64-bit float", Wav({3, 1, 8000, 64}, Bytes(8, 0)), "float sample size of 64"},
        {"ADPCM", Wav({2, 1, 8000, 4, false, 1}, {0}), "format tag 0x0002"},
        {"zero channels", Wav({1, 0, 8000, 16, false, 2}, Le({1}, 2)), "0 channels"},
        {"too many channels", Wav({1, 33, 8000, 8}, Bytes(33, 0)), "33 channels"},
        {"zero sample rate", Wav({1, 1, 0, 16}, Le({1}, 2)), "sample rate 0"},
        {"block align wrong", Wav({1, 2, 8000, 16, false, 2}, Le({1}, 2)), "block align 2"},
        {"partial frame", Wav({1, 2, 8000, 16}, Le({1, 2, 3}, 2)), "not a whole number"},
        {"no samples", Wav(mono16, {}), "holds no samples"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            AudioClip::FromWav("bad", c.bytes);
            // Reached only when decoding returned, which is itself the failure. An exception of
            // another type passes the handler and fails the test too.
            ADD_FAILURE() << "decoded";
        } catch (const std::runtime_error& error) {
            std::string text = error.what();
            EXPECT_NE(text.find(c.message), std::string::npos) << text;
            // Searching backwards from position 0 can match only at the start, so this asks
            // whether the message begins with the prefix.
            EXPECT_EQ(text.rfind("WAV: ", 0), 0u) << text;
        }
    }
}

TEST(AudioClipWavTest, AFileWithMoreSamplesThanTheLimitIsRefusedBeforeDecoding) {
    // In 8-bit mono one byte is one value, so this is over the limit by exactly one. The value 128
    // is silence.
    Bytes data(AudioClip::MAX_VALUES + 1, 128);
    try {
        AudioClip::FromWav("long", Wav({1, 1, 8000, 8}, data));
        ADD_FAILURE() << "decoded";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("more than the limit"), std::string::npos)
            << error.what();
    }
}

TEST(AudioClipTest, ClipsOfNoWholeFrameOrOutOfRangeShapeAreRefused) {
    struct Case {
        int channels;
        int frequency;
        std::size_t values;
    };
    // Each row breaks one rule: no channels, no rate, three values for two channels, no values,
    // and too many channels even though 33 values would be a whole frame.
    const Case cases[] = {{0, 8000, 2}, {1, 0, 2}, {2, 8000, 3}, {1, 8000, 0}, {33, 8000, 33}};
    for (const Case& c : cases) {
        EXPECT_THROW(AudioClip("c", c.channels, c.frequency, std::vector<float>(c.values)),
                     std::invalid_argument)
            << c.channels << " channels, " << c.frequency << " Hz, " << c.values << " values";
    }
    // Six values in two channels are three frames, and at 4 frames a second they last 0.75
    // seconds.
    AudioClip stereo("c", 2, 4, std::vector<float>(6));
    EXPECT_EQ(stereo.GetSamples(), 3);
    EXPECT_FLOAT_EQ(stereo.GetLength(), 0.75f);
}

} // namespace
} // namespace Engine
