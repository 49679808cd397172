#pragma once

namespace GameApp {

/// Kind of advertisement; carried in messages as its integer.
enum class AdsTypeEnum {
    INTERSTITIAL = 0,
    BANNER = 1,
    REWARDED = 2,
    CROSS_PROMO = 3,
};

} // namespace GameApp
