#pragma once

/// A tool of the promotion scheduler.
enum class PromotionalToolEnum : int {
    InApp = 0,
    AdsCrossPromo = 1,
    OTG = 2,
    Rating = 3,
};
