#pragma once

/// The kind of a screen fade.
enum class FadeTypeEnum : int {
    InOut = 0,
    Out = 1,
    In = 2,
};
