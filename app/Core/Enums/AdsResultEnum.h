#pragma once

/// The outcome of an advertising operation.
enum class AdsResultEnum : int {
    Shown = 0,
    Closed = 1,
    Clicked = 2,
    RewardResult = 3,
    Finished = 4,
    FailedLoad = 5,
    Expired = 6,
    FailedShow = 7,
    CantShow = 8,
    Loaded = 9,
    Opening = 10,
};
