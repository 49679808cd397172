#pragma once

#include <vector>

namespace Quelmar {

/// Random orders of indices.
class Randomizer {
public:
    /// The indices 0 to `length` - 1 in a uniformly chosen cyclic order (Sattolo's algorithm), so
    /// for a length of 2 or more no index keeps its place. Empty for a length of 0 or less. Each
    /// call draws from a new generator with a fresh seed of the engine's seed sequence (so
    /// `Engine::Random::SeedShared` makes the calls repeatable); safe on any thread.
    static std::vector<int> RandomIndices(int length);
};

} // namespace Quelmar
