#pragma once

#include <cstdint>

namespace Quelmar {

/// The mixer snapshots the sound engine switches between. The application registers a snapshot
/// per type; the current type follows the player's music and sound switches.
enum class SnapshotMixerType : std::int32_t {
    AudioUnmute = 0,
    AudioMute = 1,
    /// The music lowered while a voice or another connected channel plays.
    MusicLow = 2,
    MusicLowInInteractive = 3,
    SoundMuteMusicUnmute = 4,
    SoundUnmuteMusicMute = 5,
};

} // namespace Quelmar
