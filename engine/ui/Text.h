#pragma once

#include "engine/object/Ref.h"
#include "engine/reflect/StoredName.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace Engine {

/// Where text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// What a line too long for the rectangle does.
enum class HorizontalWrapMode {
    Wrap,
    Overflow,
};

/// A label drawn with a `Font`.
class Text : public Graphic {
public:
    static constexpr StoredName<Text> STORED_NAME{"Engine.Text"};
    static void Describe(TypeBuilder<Text>& t);

    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    /// Picks the largest size from `resizeTextMinSize` to `resizeTextMaxSize` that fits.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    Font* GetFont() const { return _font.Get(); }
    void SetFont(Font* font) { _font = font; }

private:
    std::string _text;
    Ref<Font> _font;
};

} // namespace Engine
