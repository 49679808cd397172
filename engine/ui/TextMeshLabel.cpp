/*
 * Sizes a label's text by counting characters and lines. `ForceMeshUpdate` turns the rectangle's
 * width into a limit per line, `Measure` counts within that limit, and the counts become the box
 * in `_textBounds`. With auto-sizing the same steps run for falling sizes first, and the last pass
 * uses the chosen one.
 */
#include "engine/ui/TextMeshLabel.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace Engine {

namespace {

struct TextExtent {
    std::size_t lines = 0;
    std::size_t longest = 0;
};

// Lines and the longest line in characters (one per UTF-8 sequence), breaking lines longer than
// `perLine` when it is not zero.
TextExtent Measure(const std::string& text, std::size_t perLine) {
    TextExtent extent;
    std::size_t current = 0;
    auto endLine = [&]() {
        if (perLine != 0 && current > perLine) {
            // Rounds up: 25 characters at 10 per line take (25 + 9) / 10 = 3 lines.
            extent.lines += (current + perLine - 1) / perLine;
            extent.longest = std::max(extent.longest, perLine);
        } else {
            extent.lines += 1;
            extent.longest = std::max(extent.longest, current);
        }
        current = 0;
    };
    for (unsigned char c : text) {
        if (c == '\n') {
            endLine();
        } else if ((c & 0xC0) != 0x80) {
            ++current;
        }
    }
    // The last line has no newline to close it. Empty text thus counts as one line, so its height
    // is set to 0 separately.
    endLine();
    return extent;
}

} // namespace

void TextMeshLabel::ForceMeshUpdate() {
    Vector2 box{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    if (const auto* rect = GetComponent<RectTransform>()) {
        box = rect->Size();
    }
    auto layout = [&](float size) {
        const float advance = size * 0.5f;
        std::size_t perLine = 0;
        if (enableWordWrapping && std::isfinite(box.x) && advance > 0.0f) {
            // At size 36 a character advances 18, so a width of 100 holds 5. The minimum is 1
            // because 0 means no wrapping to `Measure`.
            perLine = std::max<std::size_t>(1, static_cast<std::size_t>(box.x / advance));
        }
        TextExtent extent = Measure(_text, perLine);
        return Vector2(static_cast<float>(extent.longest) * advance,
                       _text.empty() ? 0.0f : static_cast<float>(extent.lines) * size);
    };
    if (enableAutoSizing) {
        float chosen = fontSizeMin;
        for (float size = std::floor(fontSizeMax); size >= fontSizeMin; size -= 1.0f) {
            Vector2 extent = layout(size);
            if (extent.x <= box.x && extent.y <= box.y) {
                chosen = size;
                break;
            }
        }
        fontSize = chosen;
    }
    Vector2 extent = layout(fontSize);
    _textBounds = Bounds(Vector3(), Vector3(extent.x, extent.y, 0.0f));
}

} // namespace Engine
