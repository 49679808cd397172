#pragma once

namespace GameApp {

/// State of a catalogue position: F available, R locked until a rewarded advertisement, RF unlocked
/// by one, N read as F.
enum class PositionStateEnum {
    F = 0,
    R = 1,
    RF = 2,
    N = 3,
};

} // namespace GameApp
