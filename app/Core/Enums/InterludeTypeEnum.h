#pragma once

/// The kind of an interlude, by where it stands relative to the cinematic.
enum class InterludeTypeEnum : int {
    Undefined = 0,
    PostCinematic = 1,
    PreCinematic = 2,
    PostCinematicWithLinkToCinematic = 3,
};
