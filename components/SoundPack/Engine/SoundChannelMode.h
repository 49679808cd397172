#pragma once

#include <cstdint>

namespace Quelmar {

/// How a single sound may overlap the other sounds of its channel when it is played.
enum class SoundChannelMode : std::int32_t {
    /// Always plays.
    Default = 0,
    /// Plays unless this very sound is listed on the channel (playing, paused or delayed).
    ForbiddenMultiplyBySound = 1,
    /// Plays only when nothing is listed on the channel.
    ForbiddenAnyMultiply = 2,
    /// Stops the oldest listed sound of the channel (with the play's fade), then plays.
    InterruptAnySound = 3,
};

} // namespace Quelmar
