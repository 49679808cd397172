#include "runtime/Utility/Randomizer.h"

#include "engine/random/Random.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace Quelmar {

std::vector<int> Randomizer::RandomIndices(int length) {
    std::vector<int> indices(static_cast<std::size_t>(std::max(length, 0)));
    std::iota(indices.begin(), indices.end(), 0);
    Engine::Random random;
    for (int i = static_cast<int>(indices.size()) - 1; i >= 0; --i) {
        // j < i (not <= i) is what makes the permutation one cycle.
        const int j = random.Next(i);
        std::swap(indices[static_cast<std::size_t>(i)], indices[static_cast<std::size_t>(j)]);
    }
    return indices;
}

} // namespace Quelmar
