#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/DrawTarget.h"
#include "engine/ui/Text.h"

#include <string>
#include <string_view>

namespace Engine {

class Font;
class Graphic;

/// What a label asks of its text, in target pixels.
struct TextLayout {
    std::string_view text;
    /// The label's font asset: its TrueType bytes when it has them; DejaVu Sans otherwise.
    const Font* font = nullptr;
    int pixelSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Lines wider than the rectangle break at spaces (inside a word too long for a line).
    bool wrap = true;
    /// Picks the largest whole size in `minSize..maxSize` whose lines fit the rectangle
    /// (`minSize` when none does) instead of `pixelSize`.
    bool autoSize = false;
    int minSize = 10;
    int maxSize = 40;
};

/// The default typeface of labels that name no font.
inline constexpr const char* DEFAULT_FONT_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

/// Draws `label`'s text into `rect` (target pixels) with SDL_ttf: rendered white into an RGBA
/// texture kept per label and made again only when the text, font, size, alignment, wrapping or
/// rectangle size changed, then drawn tinted by `tint` (so a colour or fade costs no new
/// texture). Text is drawn in the order given (right-to-left text comes laid out already);
/// invalid UTF-8 shows the replacement character. A font that does not open draws a magenta
/// rectangle, with one warning per font. Main thread only.
void DrawLabel(DrawTarget& target, const Graphic& label, const TextLayout& layout, const Rect& rect,
               const Color& tint, TextureLook look);

/// `text` with every invalid UTF-8 sequence replaced by U+FFFD.
std::string SanitizeUtf8(std::string_view text);

/// Drops the textures of labels and the opened fonts of font assets that are gone; the canvas
/// drawer calls it once per frame.
void ForgetDeadLabels();
/// Label textures kept (for tests).
std::size_t CachedLabelCount();

} // namespace Engine
