#pragma once

namespace Engine {

/// Padding inside a rectangle, in the rectangle's units per edge.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    bool operator==(const RectOffset&) const = default;
};

} // namespace Engine
