#pragma once

#include "engine/math/Bounds.h"
#include "engine/object/Ref.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace Engine {

/// A label laid out by the text-mesh renderer: rich-text markup and right-to-left layout. Its
/// typeface is a font asset of that renderer (`Font` here too).
class TextMeshLabel : public Graphic {
public:
    float fontSize = 36.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    Font* GetFont() const { return _font.Get(); }
    void SetFont(Font* font) { _font = font; }
    /// Lays the characters out from right to left (Arabic, Hebrew).
    bool IsRightToLeftText() const { return _rightToLeft; }
    void SetRightToLeftText(bool rightToLeft) { _rightToLeft = rightToLeft; }

    /// Lays the current text out again, so `TextBounds` describes it. Nothing is rasterised yet:
    /// every character (markup included) advances half the font size and every line is one font
    /// size high.
    void ForceMeshUpdate() {
        std::size_t lines = 1;
        std::size_t longest = 0;
        std::size_t current = 0;
        for (unsigned char c : _text) {
            if (c == '\n') {
                ++lines;
                current = 0;
            } else if ((c & 0xC0) != 0x80) { // one count per UTF-8 sequence
                longest = std::max(longest, ++current);
            }
        }
        float width = static_cast<float>(longest) * fontSize * 0.5f;
        float height = _text.empty() ? 0.0f : static_cast<float>(lines) * fontSize;
        _textBounds = Bounds(Vector3(), Vector3(width, height, 0.0f));
    }
    /// The box of the text as last laid out (empty before the first layout), centred on the
    /// label's pivot.
    const Bounds& TextBounds() const { return _textBounds; }

private:
    Bounds _textBounds;
    std::string _text;
    Ref<Font> _font;
    bool _rightToLeft = false;
};

} // namespace Engine
