#pragma once

/// The kind of an advertisement.
enum class AdsTypeEnum : int {
    INTERSTITIAL = 0,
    BANNER = 1,
    REWARDED = 2,
    CROSS_PROMO = 3,
};
