/*
 * Draws label text through SDL_ttf, keeping one rendered texture per label so that text is laid
 * out again only when something it depends on changes. DrawLabel cleans the text, compares the
 * request with the label's cached entry and, if they differ, picks a size, breaks the lines and
 * renders them into a new texture; then it places that texture in the rectangle. Opened faces are
 * shared between labels by font and size. All of this lives in one static state, which
 * ForgetDeadLabels prunes of destroyed labels and fonts.
 */
#include "engine/render/TextDrawer.h"

#include "engine/assets/Font.h"
#include "engine/assets/Texture2D.h"
#include "engine/log/Debug.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace Engine {

namespace {

// One opened face at one pixel size. SDL_ttf reads an asset's bytes while the face is open, so
// the face keeps its own copy.
struct OpenFace {
    // Lets ForgetDeadLabels see that the font is gone; unset for the default face.
    Ref<Font> asset;
    // Held by pointer so the buffer keeps its address when the face is moved into the map: the
    // open stream reads from it.
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
    TTF_Font* face = nullptr;
};

// A label's texture with the inputs it was made from. Tint and position are left out because they
// apply when drawing, so a label can move or change colour without being rendered again.
struct LabelEntry {
    Ref<Graphic> label;
    std::string text;
    Ref<Font> font;
    int pixelSize = 0;
    bool autoSize = false;
    int minSize = 0;
    int maxSize = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = false;
    int width = 0;
    int height = 0;
    std::unique_ptr<Texture2D> texture; // null for an empty text
};

struct TextState {
    bool ready = false;
    std::map<std::pair<int, int>, OpenFace> faces; // (font id, 0 for the default; size)
    // The font ids already warned about; 0 covers the default face and a failed SDL_ttf start.
    std::set<int> warned;
    // Keyed by address, which a new label may reuse after an old one dies; the reference inside
    // the entry tells them apart.
    std::map<const Graphic*, LabelEntry> labels;

    // Faces must be closed while SDL_ttf is still running, so quitting comes last, and only if it
    // was started.
    ~TextState() {
        for (auto& [key, face] : faces) {
            TTF_CloseFont(face.face);
        }
        faces.clear();
        if (ready) {
            TTF_Quit();
        }
    }
};

// Created on first use and destroyed at program exit.
TextState& State() {
    static TextState state;
    return state;
}

void WarnOnce(int id, const std::string& text) {
    if (State().warned.insert(id).second) {
        Debug::LogWarning(text);
    }
}

// The face for `font` (DejaVu Sans when null or without bytes) at `size` pixels; null, warned
// once per font, when it cannot be opened.
TTF_Font* FaceFor(const Font* font, int size) {
    TextState& state = State();
    // SDL_ttf starts with the first face asked for. After a failed start the flag stays false, so
    // the next call tries again.
    if (!state.ready) {
        if (TTF_Init() != 0) {
            WarnOnce(0, std::string("Text cannot be drawn: ") + TTF_GetError());
            return nullptr;
        }
        state.ready = true;
    }
    const bool own = font != nullptr && !font->GetBytes().empty();
    const int id = own ? font->GetInstanceID() : 0;
    const auto key = std::make_pair(id, size);
    if (auto found = state.faces.find(key); found != state.faces.end()) {
        return found->second.face;
    }
    OpenFace face;
    if (own) {
        face.asset = const_cast<Font*>(font);
        face.bytes = std::make_shared<const std::vector<std::uint8_t>>(font->GetBytes());
        SDL_RWops* stream =
            SDL_RWFromConstMem(face.bytes->data(), static_cast<int>(face.bytes->size()));
        // The 1 hands the stream to SDL_ttf, which frees it with the face; the bytes under it
        // remain ours.
        face.face = stream != nullptr ? TTF_OpenFontRW(stream, 1, size) : nullptr;
    } else {
        face.face = TTF_OpenFont(DEFAULT_FONT_PATH, size);
    }
    // A failure is not stored in the map, so a later request tries to open the face again, without
    // a second warning.
    if (face.face == nullptr) {
        WarnOnce(id, "Font '" + (own ? font->GetName() : std::string(DEFAULT_FONT_PATH)) +
                         "' cannot be opened: " + TTF_GetError());
        return nullptr;
    }
    return state.faces.emplace(key, std::move(face)).first->second.face;
}

// The width in pixels of one line; an empty line, or one that cannot be measured, counts as 0.
int Width(TTF_Font* face, const std::string& line) {
    int w = 0;
    int h = 0;
    if (line.empty() || TTF_SizeUTF8(face, line.c_str(), &w, &h) != 0) {
        return 0;
    }
    return w;
}

// The length of the UTF-8 sequence starting with `lead` (the text is valid by now).
std::size_t SequenceLength(unsigned char lead) {
    return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// Splits `text` into lines: at line feeds and, when `maxWidth` is given, where a line would grow
// wider than it (after a space, or inside a word that is wider alone).
std::vector<std::string> BreakLines(TTF_Font* face, const std::string& text, int maxWidth) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        // A closing line feed yields a final empty line: "a\n" gives "a" and "". An empty text
        // gives one empty line.
        const std::size_t end = text.find('\n', start);
        const std::string paragraph =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // A negative width turns wrapping off; the paragraph stays whole.
        if (maxWidth < 0) {
            lines.push_back(paragraph);
        } else {
            std::string line;
            std::size_t i = 0;
            while (i < paragraph.size()) {
                // The next word with the spaces after it.
                std::size_t j = paragraph.find(' ', i);
                // Moves past the run of spaces, so in "ab  cd" the first word is "ab  " and the
                // next starts at "cd".
                j = j == std::string::npos ? paragraph.size() : paragraph.find_first_not_of(' ', j);
                j = j == std::string::npos ? paragraph.size() : j;
                const std::string word = paragraph.substr(i, j - i);
                // The fit is judged without trailing spaces, so a word is not pushed to the next
                // line by the blanks behind it.
                std::string trimmed = line + word;
                while (!trimmed.empty() && trimmed.back() == ' ') {
                    trimmed.pop_back();
                }
                if (line.empty() || Width(face, trimmed) <= maxWidth) {
                    line += word;
                } else {
                    lines.push_back(line);
                    line = word;
                }
                // A word wider than a whole line breaks between characters.
                while (Width(face, line) > maxWidth && line.size() > 1) {
                    std::size_t cut = 0;
                    for (std::size_t k = 0; k < line.size();) {
                        const std::size_t next =
                            k + SequenceLength(static_cast<unsigned char>(line[k]));
                        // The first character is accepted whatever its width, so each cut removes
                        // something and the loop moves forward.
                        if (cut != 0 && Width(face, line.substr(0, next)) > maxWidth) {
                            break;
                        }
                        cut = next;
                        k = next;
                    }
                    // Nothing is left to split off, as when a single multi-byte character is wider
                    // than the line.
                    if (cut >= line.size()) {
                        break;
                    }
                    lines.push_back(line.substr(0, cut));
                    line = line.substr(cut);
                }
                i = j;
            }
            while (!line.empty() && line.back() == ' ') {
                line.pop_back();
            }
            lines.push_back(line);
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return lines;
}

// Relies on the anchors being numbered row by row from the top, three to a row: value 5 gives
// column 2 (right) and row 1 (middle). Reordering the enum would misplace text.
int Column(TextAnchor anchor) {
    return static_cast<int>(anchor) % 3;
}
int Row(TextAnchor anchor) {
    return static_cast<int>(anchor) / 3;
}

// Tests the height first, then each line's width: three lines with a skip of 20 need 60 pixels and
// fail in a height of 50. The lines are broken as DrawLabel breaks them, so the answer matches
// what is rendered.
bool Fits(TTF_Font* face, const std::string& text, bool wrap, int width, int height) {
    const std::vector<std::string> lines = BreakLines(face, text, wrap ? width : -1);
    if (static_cast<int>(lines.size()) * TTF_FontLineSkip(face) > height) {
        return false;
    }
    return std::all_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return Width(face, line) <= width; });
}

// Renders the lines white, each placed by the alignment's column, top line first.
std::unique_ptr<Texture2D> RenderBlock(TTF_Font* face, const std::vector<std::string>& lines,
                                       TextAnchor alignment) {
    // At least 1, as are the block's sides, so the texture never gets a zero size.
    const int skip = std::max(1, TTF_FontLineSkip(face));
    int blockWidth = 1;
    for (const std::string& line : lines) {
        blockWidth = std::max(blockWidth, Width(face, line));
    }
    const int blockHeight = std::max(1, skip * static_cast<int>(lines.size()));
    auto texture = std::make_unique<Texture2D>("Text", std::min(blockWidth, Texture2D::MAX_SIZE),
                                               std::min(blockHeight, Texture2D::MAX_SIZE));
    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t n = 0; n < lines.size(); ++n) {
        if (lines[n].empty()) {
            continue;
        }
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(face, lines[n].c_str(), white);
        if (rendered == nullptr) {
            continue;
        }
        // This format has its bytes in the order red, green, blue, alpha on any platform, which
        // the pixel reads below depend on.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(rendered);
        if (rgba == nullptr) {
            continue;
        }
        const int column = Column(alignment);
        // Aligns the line within the block, whose width is that of the widest line; DrawLabel then
        // aligns the whole block within the rectangle.
        const int x0 = column == 0   ? 0
                       : column == 1 ? (blockWidth - rgba->w) / 2
                                     : blockWidth - rgba->w;
        const int top = static_cast<int>(n) * skip;
        SDL_LockSurface(rgba);
        for (int y = 0; y < rgba->h; ++y) {
            // Steps by the pitch because a surface's rows may be padded beyond four bytes per
            // pixel.
            const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
            // Surfaces run downwards while the texture's rows count from the bottom: with height
            // 40 and skip 20, the second line's top row goes to 40 - 1 - 20 = 19.
            const int ty = texture->GetHeight() - 1 - (top + y);
            for (int x = 0; x < rgba->w; ++x) {
                const std::uint8_t* p = row + x * 4;
                // Skipping clear pixels keeps a line from wiping glyph parts of the one above
                // where they overlap. A negative row lies below the texture and is dropped.
                if (p[3] != 0 && ty >= 0) {
                    texture->SetPixel(x0 + x, ty, Color32(p[0], p[1], p[2], p[3]));
                }
            }
        }
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
    }
    return texture;
}

} // namespace

// Copies valid UTF-8 unchanged and puts U+FFFD in place of each malformed piece, so the later
// steps can trust lead bytes for sequence lengths.
std::string SanitizeUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char lead = s[i];
        std::size_t length = 0;
        std::uint32_t code = 0;
        std::uint32_t least = 0;
        if (lead < 0x80) {
            out.push_back(static_cast<char>(lead));
            ++i;
            continue;
        }
        // Each lead range sets the length, the first payload bits and the smallest code that needs
        // that length. Other leads, such as 0x80 or 0xFF, leave the length 0 and are rejected
        // below.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, code = lead & 0x1Fu, least = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, code = lead & 0x0Fu, least = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, code = lead & 0x07u, least = 0x10000;
        }
        std::size_t k = 1;
        // Stops at the first byte that is not a continuation. E2 82 AC builds 0x2, 0x82, then
        // 0x20AC.
        for (; length != 0 && k < length && i + k < n && (s[i + k] & 0xC0u) == 0x80u; ++k) {
            code = (code << 6) | (s[i + k] & 0x3Fu);
        }
        // Besides cut-off sequences, this refuses overlong forms (E0 80 80 gives 0, below 0x800),
        // surrogates and codes past the Unicode range.
        if (length != 0 && k == length && code >= least && code <= 0x10FFFF &&
            (code < 0xD800 || code > 0xDFFF)) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            out.append("\xEF\xBF\xBD");
            // Skips only the bytes that belonged to the bad sequence: E2 82 followed by "A"
            // becomes one U+FFFD, and the "A" is kept.
            i += std::max<std::size_t>(k, 1);
        }
    }
    return out;
}

void DrawLabel(DrawTarget& target, const Graphic& label, const TextLayout& layout, const Rect& rect,
               const Color& tint, TextureLook look) {
    const int width = static_cast<int>(std::lround(rect.Width));
    const int height = static_cast<int>(std::lround(rect.Height));
    if (width <= 0 || height <= 0 || layout.text.empty()) {
        return;
    }
    int size = std::max(1, layout.pixelSize);
    const std::string text = SanitizeUtf8(layout.text);
    TextState& state = State();
    LabelEntry& entry = state.labels[&label];
    const Ref<Font> font = const_cast<Font*>(layout.font);
    // A newly created entry refers to no label, so it is stale as well and gets filled.
    const bool stale = !(entry.label == Ref<Graphic>(const_cast<Graphic*>(&label))) ||
                       entry.text != text || !(entry.font == font) || entry.width != width ||
                       entry.height != height || entry.alignment != layout.alignment ||
                       entry.wrap != layout.wrap || entry.pixelSize != size ||
                       entry.autoSize != layout.autoSize || entry.minSize != layout.minSize ||
                       entry.maxSize != layout.maxSize;
    if (stale) {
        entry = LabelEntry{};
        entry.label = const_cast<Graphic*>(&label);
        entry.text = text;
        entry.font = font;
        entry.width = width;
        entry.height = height;
        entry.alignment = layout.alignment;
        entry.wrap = layout.wrap;
        // Stores the requested size, before auto-sizing changes it; storing the chosen one could
        // make the label look stale on every draw.
        entry.pixelSize = size;
        entry.autoSize = layout.autoSize;
        entry.minSize = layout.minSize;
        entry.maxSize = layout.maxSize;
        if (layout.autoSize) {
            // The largest size that fits; fitting shrinks as the size grows, so halve the range.
            int low = std::max(1, layout.minSize);
            int high = std::max(low, layout.maxSize);
            // The minimum is used when no size fits. From 10 to 20 with 14 the largest that fits,
            // the search tries 15, 12, 13, 14 and ends with 14.
            size = low;
            while (low <= high) {
                const int mid = (low + high) / 2;
                TTF_Font* face = FaceFor(layout.font, mid);
                if (face == nullptr) {
                    break;
                }
                if (Fits(face, text, layout.wrap, width, height)) {
                    size = mid;
                    low = mid + 1;
                } else {
                    high = mid - 1;
                }
            }
        }
        if (TTF_Font* face = FaceFor(layout.font, size)) {
            entry.texture = RenderBlock(face, BreakLines(face, text, layout.wrap ? width : -1),
                                        layout.alignment);
        }
    }
    // The texture is missing only when no face could be opened. The entry is not stale next time,
    // so the magenta block stays until one of the label's inputs changes.
    if (entry.texture == nullptr) {
        target.FillRect(rect, Color::Magenta);
        return;
    }
    const float w = static_cast<float>(entry.texture->GetWidth());
    const float h = static_cast<float>(entry.texture->GetHeight());
    const int column = Column(layout.alignment);
    const int row = Row(layout.alignment);
    // A 41 pixel texture centred in a rectangle from x = 10 to 110 starts at 60 - 20.5 = 39.5,
    // which is rounded to 40 below.
    const float x = column == 0   ? rect.XMin()
                    : column == 1 ? rect.Center().x - w / 2.0f
                                  : rect.XMax() - w;
    // Screen y grows upwards, so the top row hangs the texture from the upper edge.
    const float y = row == 0   ? rect.YMax() - h
                    : row == 1 ? rect.Center().y - h / 2.0f
                               : rect.YMin();
    // Whole pixels keep the glyphs as rendered.
    target.DrawTexture(*entry.texture, Rect{0.0f, 0.0f, w, h},
                       Rect{std::round(x), std::round(y), w, h}, tint, look);
}

void ForgetDeadLabels() {
    TextState& state = State();
    // Erasing an entry also frees its texture.
    std::erase_if(state.labels, [](const auto& item) { return !item.second.label.IsAlive(); });
    for (auto it = state.faces.begin(); it != state.faces.end();) {
        // The default face has id 0 and no asset to watch, so it stays open until exit.
        if (it->first.first != 0 && !it->second.asset.IsAlive()) {
            TTF_CloseFont(it->second.face);
            it = state.faces.erase(it);
        } else {
            ++it;
        }
    }
}

std::size_t CachedLabelCount() {
    return State().labels.size();
}

} // namespace Engine
