#pragma once

/// The kind of an interactive stop of a drive.
enum class InteractiveTypeEnum : int {
    Undefined = 0,
    Cinematic = 1,
    Interlude = 2,
    None = 3,
};
