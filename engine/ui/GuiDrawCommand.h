#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

#include <string>
#include <vector>

namespace Engine {

/// A piece of text drawn in one manner.
struct GuiTextRun {
    std::string text;
    int size = 12;
    Color color = Color::White;
    bool bold = false;
    bool italic = false;

    bool operator==(const GuiTextRun&) const = default;
};

/// What an immediate-mode control asks the renderer to draw.
enum class GuiCommandKind {
    /// The background of the style `style` over `rect`.
    Box,
    /// The background of `style` over `rect` and the text `runs` inside its padding.
    Text,
    /// Later commands are clipped to `rect` until the matching `PopClip`.
    PushClip,
    PopClip,
};

/// One draw command. Rectangles are in screen pixels with the origin at the top left and y
/// growing downwards, as immediate-mode layout counts them.
struct GuiDrawCommand {
    GuiCommandKind kind = GuiCommandKind::Box;
    Rect rect;
    std::string style;
    std::vector<GuiTextRun> runs;
};

} // namespace Engine
