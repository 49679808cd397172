#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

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

private:
    std::string _text;
    Ref<Font> _font;
    bool _rightToLeft = false;
};

} // namespace Engine
