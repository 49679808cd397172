#pragma once

#include "engine/ui/GuiDrawCommand.h"
#include "engine/ui/GuiStyle.h"

#include <string_view>
#include <vector>

namespace Engine {

/// Splits `text` into runs of one manner. With `style.richText` the tags <b>..</b>,
/// <i>..</i>, <size=N>..</size> and <color=C>..</color> (C a name such as red, white, grey,
/// yellow, brown, or #RRGGBB / #RRGGBBAA) change the manner of the text between them and are
/// not shown; a tag that is malformed or closes nothing open is shown as written. Without rich
/// text, one run holds the whole text. Empty runs are left out.
std::vector<GuiTextRun> ParseRichText(std::string_view text, const GuiStyle& style);

/// The pixel height of `runs` laid out in lines broken at "\n": each line is 1.25 times its
/// largest font size tall (`defaultSize` for a line without text).
float RichTextHeight(const std::vector<GuiTextRun>& runs, int defaultSize);

} // namespace Engine
