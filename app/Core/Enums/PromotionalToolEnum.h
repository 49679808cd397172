#pragma once

namespace GameApp {

/// The tools of the promotion scheduler (value 4 is reserved and never passes its checks).
enum class PromotionalToolEnum {
    InApp = 0,
    AdsCrossPromo = 1,
    OTG = 2,
    Rating = 3,
};

} // namespace GameApp
