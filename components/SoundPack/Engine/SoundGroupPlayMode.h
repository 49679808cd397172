#pragma once

#include <cstdint>

namespace Quelmar {

/// How a sound group picks the source of each play.
enum class SoundGroupPlayMode : std::int32_t {
    /// Any source, independently each time.
    Random = 0,
    /// Every source once per run, in a new random order each run.
    Shuffle = 1,
    /// The sources in the order they were found, over and over.
    Sequentially = 2,
};

} // namespace Quelmar
