#pragma once

#include <utility>
#include <vector>

namespace GameApp {

/// The prizes given in this run and not yet presented.
class RewardInternalStorage {
public:
    /// (prize id, is a puzzle piece) pairs, in the order given.
    std::vector<std::pair<int, bool>> Rewards;
};

} // namespace GameApp
