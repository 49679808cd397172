/*
 * Splits marked-up text into runs of one look each and measures how tall they stand. The parser
 * walks the text once, gathers characters in a pending string and cuts a run when a recognised tag
 * changes the manner; a stack of open tags holds the manner to go back to. Anything else in angle
 * brackets stays as plain text. The height comes from the newlines in the runs alone, without
 * wrapping.
 */
#include "engine/ui/GuiRichText.h"

#include <algorithm>
#include <optional>

namespace Engine {

namespace {

// The look in force at one point of the text. It is saved whole when a tag opens, so closing the
// tag restores every property at once.
struct Manner {
    int size;
    Color color;
    bool bold;
    bool italic;
};

struct NamedColor {
    std::string_view name;
    Color color;
};

// The colour names markup may use.
constexpr float kHalf = 128.0f / 255.0f;
const NamedColor kColors[] = {
    {"black", Color(0, 0, 0)},
    {"blue", Color(0, 0, 1)},
    {"brown", Color(165.0f / 255.0f, 42.0f / 255.0f, 42.0f / 255.0f)},
    {"green", Color(0, kHalf, 0)},
    {"grey", Color(kHalf, kHalf, kHalf)},
    {"gray", Color(kHalf, kHalf, kHalf)},
    {"orange", Color(1, 165.0f / 255.0f, 0)},
    {"red", Color(1, 0, 0)},
    {"white", Color(1, 1, 1)},
    {"yellow", Color(1, 1, 0)},
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::optional<Color> ParseColor(std::string_view value) {
    for (const NamedColor& named : kColors) {
        if (named.name == value) {
            return named.color;
        }
    }
    // A hash sign plus three or four pairs of digits; the odd length guarantees that the loop
    // below finds both digits of each pair.
    if (value.size() != 7 && value.size() != 9) {
        return std::nullopt;
    }
    if (value[0] != '#') {
        return std::nullopt;
    }
    // Alpha keeps its 1 when only three pairs are given: #FF8000 yields 1, 128 / 255, 0 and 1.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 1, c = 0; i < value.size(); i += 2, ++c) {
        int high = HexDigit(value[i]);
        int low = HexDigit(value[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        channels[c] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

std::optional<int> ParseSize(std::string_view value) {
    // Four digits at most keep the sum below from overflowing.
    if (value.empty() || value.size() > 4 ||
        !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    int size = 0;
    for (char c : value) {
        size = size * 10 + (c - '0');
    }
    return size > 0 ? std::optional<int>(size) : std::nullopt;
}

} // namespace

std::vector<GuiTextRun> ParseRichText(std::string_view text, const GuiStyle& style) {
    std::vector<GuiTextRun> runs;
    Manner manner{style.fontSize, style.textColor, false, false};
    std::string pending;
    // Has to run before the manner changes, since a run takes the manner its text was gathered
    // under. Empty text makes no run.
    auto flush = [&] {
        if (!pending.empty()) {
            runs.push_back(GuiTextRun{std::move(pending), manner.size, manner.color, manner.bold,
                                      manner.italic});
            // A moved-from string has an unspecified value, so it is emptied before reuse.
            pending.clear();
        }
    };
    if (!style.richText) {
        pending = std::string(text);
        flush();
        return runs;
    }

    struct Open {
        std::string_view tag;
        Manner before;
    };
    std::vector<Open> open;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t close = text[i] == '<' ? text.find('>', i) : std::string_view::npos;
        if (close == std::string_view::npos) {
            pending += text[i++];
            continue;
        }
        std::string_view body = text.substr(i + 1, close - i - 1);
        bool taken = false;
        if (!body.empty() && body[0] == '/') {
            std::string_view tag = body.substr(1);
            // Only the innermost open tag can close. With b opened and then i, a closing b is kept
            // as text and both stay in force.
            if (!open.empty() && open.back().tag == tag) {
                flush();
                manner = open.back().before;
                open.pop_back();
                taken = true;
            }
        } else {
            std::size_t equals = body.find('=');
            std::string_view tag = body.substr(0, equals);
            std::string_view value =
                equals == std::string_view::npos ? std::string_view() : body.substr(equals + 1);
            Manner next = manner;
            if (equals == std::string_view::npos && tag == "b") {
                next.bold = true;
                taken = true;
            } else if (equals == std::string_view::npos && tag == "i") {
                next.italic = true;
                taken = true;
            } else if (tag == "size" && ParseSize(value)) {
                next.size = *ParseSize(value);
                taken = true;
            } else if (tag == "color" && ParseColor(value)) {
                next.color = *ParseColor(value);
                taken = true;
            }
            if (taken) {
                flush();
                // The tag is a view into the caller's text, which outlives this stack.
                open.push_back(Open{tag, manner});
                manner = next;
            }
        }
        if (taken) {
            i = close + 1;
        } else {
            // Takes just the opening bracket as text and scans on from the next character, so a
            // real tag that begins before the same closing bracket is still found.
            pending += text[i++];
        }
    }
    flush();
    return runs;
}

// A line is 1.25 times its largest run: sizes 12 and 20 on one line give 25. Lines without text
// use the default size.
float RichTextHeight(const std::vector<GuiTextRun>& runs, int defaultSize) {
    float height = 0.0f;
    int lineSize = 0;
    auto endLine = [&] {
        height += 1.25f * static_cast<float>(lineSize > 0 ? lineSize : defaultSize);
        lineSize = 0;
    };
    for (const GuiTextRun& run : runs) {
        for (std::size_t start = 0;;) {
            std::size_t newline = run.text.find('\n', start);
            std::size_t end = newline == std::string::npos ? run.text.size() : newline;
            if (end > start) {
                lineSize = std::max(lineSize, run.size);
            }
            if (newline == std::string::npos) {
                break;
            }
            endLine();
            start = newline + 1;
        }
    }
    // The last line has no newline to end it, so it is added here; no runs at all with a default
    // size of 12 give 15.
    endLine();
    return height;
}

} // namespace Engine
