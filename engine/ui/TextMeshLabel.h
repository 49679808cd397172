#pragma once

#include "engine/math/Bounds.h"
#include "engine/object/Ref.h"
#include "engine/reflect/StoredName.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

#include <string>

namespace Engine {

/// A label laid out by the text-mesh renderer: rich-text markup and right-to-left layout. Its
/// typeface is a font asset of that renderer (`Font` here too).
class TextMeshLabel : public Graphic {
public:
    static constexpr StoredName<TextMeshLabel> STORED_NAME{"Engine.TextMeshLabel"};
    static void Describe(TypeBuilder<TextMeshLabel>& t);

    float fontSize = 36.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    /// Breaks lines that are wider than the rectangle (at any character: nothing is shaped).
    bool enableWordWrapping = true;
    /// `ForceMeshUpdate` picks the largest whole size from `fontSizeMin` to `fontSizeMax` at
    /// which the text fits the rectangle (`fontSizeMin` when none does) and sets `fontSize`.
    bool enableAutoSizing = false;
    float fontSizeMin = 18.0f;
    float fontSizeMax = 72.0f;

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    Font* GetFont() const { return _font.Get(); }
    void SetFont(Font* font) { _font = font; }
    /// Lays the characters out from right to left (Arabic, Hebrew).
    bool IsRightToLeftText() const { return _rightToLeft; }
    void SetRightToLeftText(bool rightToLeft) { _rightToLeft = rightToLeft; }

    /// Lays the current text out again, so `TextBounds` describes it. This measure is the
    /// layout's own, not the drawn font's: every character (markup included) advances half the font
    /// size and every line is one font size high. Wrapping and auto-sizing use the rectangle's size
    /// (none without a `RectTransform`).
    void ForceMeshUpdate();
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
