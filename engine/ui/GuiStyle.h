#pragma once

#include "engine/math/Color.h"

#include <string>

namespace Engine {

/// How an immediate-mode control looks and lays out: the renderer draws the style named by
/// `name` behind the control and its text in `fontSize` pixels and `textColor`.
struct GuiStyle {
    std::string name;
    /// Pixel size of text outside any size tag.
    int fontSize = 12;
    Color textColor = Color::White;
    /// Whether the text's markup tags (<b>, <i>, <size=..>, <color=..>) are read, or shown as
    /// they are written.
    bool richText = false;
    /// Space between the control's edge and its content, in pixels, on every side.
    float padding = 0.0f;
};

/// The styles the immediate-mode controls use unless given one.
struct GuiSkin {
    GuiStyle box{"box", 12, Color::White, false, 4.0f};
    GuiStyle textArea{"textarea", 12, Color::White, false, 3.0f};
};

} // namespace Engine
