#pragma once

#include "engine/object/Ref.h"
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

/// A label drawn with a `Font`.
class Text : public Graphic {
public:
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    Font* GetFont() const { return _font.Get(); }
    void SetFont(Font* font) { _font = font; }

private:
    std::string _text;
    Ref<Font> _font;
};

} // namespace Engine
