#pragma once

#include "engine/object/Object.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

/// A sound as float samples in [-1, 1], channels interleaved (frame 0 of every channel, then
/// frame 1, ...). A clip never changes after it is made; sources play it by reference.
class AudioClip : public Object {
public:
    /// Most channels a clip may have.
    static constexpr int MAX_CHANNELS = 32;
    /// Highest sample rate accepted, in frames per second.
    static constexpr int MAX_FREQUENCY = 768000;
    /// Most sample values (frames times channels) a clip may hold: 256 MiB of floats.
    static constexpr std::size_t MAX_VALUES = std::size_t{1} << 26;

    /// A clip of `data`, interleaved over `channels`, at `frequency` frames per second. Throws
    /// `std::invalid_argument` unless channels is in [1, MAX_CHANNELS], frequency in
    /// [1, MAX_FREQUENCY], and data is one or more whole frames, at most MAX_VALUES values.
    AudioClip(std::string name, int channels, int frequency, std::vector<float> data);

    /// Decodes a RIFF/WAVE file: integer PCM of 8 (unsigned), 16, 24 or 32 bits, or 32-bit IEEE
    /// float, any channel count up to MAX_CHANNELS, plain or extensible format chunk. Throws
    /// `std::runtime_error` with a message saying what is wrong for a malformed, truncated,
    /// unsupported or oversized file. Chunks other than "fmt " and "data" are skipped.
    static std::unique_ptr<AudioClip> FromWav(std::string name,
                                              std::span<const std::uint8_t> bytes);

    int GetChannels() const { return _channels; }
    /// Sample rate in frames per second.
    int GetFrequency() const { return _frequency; }
    /// Length in frames (samples per channel).
    int GetSamples() const { return _samples; }
    /// Length in seconds: samples / frequency.
    float GetLength() const {
        return static_cast<float>(static_cast<double>(_samples) / _frequency);
    }
    /// The interleaved samples, `samples * channels` values; valid while the clip lives.
    const std::vector<float>& GetData() const { return _data; }

private:
    int _channels;
    int _frequency;
    int _samples;
    std::vector<float> _data;
};

} // namespace Engine
