/*
 * Draws rectangles, textures and triangles into an in-memory RGBA surface through SDL's software
 * renderer. Callers work in pixels from the bottom left, while SDL counts from the top, so each
 * drawing call flips y on the way in and ReadPixels flips the rows on the way out. Textures are
 * uploaded on first use and cached in Sdl by instance id until they change or ForgetDeadTextures
 * drops them. Clips form a stack whose top is applied to the renderer after every push and pop.
 */
#include "engine/render/DrawTarget.h"

#include "engine/assets/Texture2D.h"
#include "engine/object/Ref.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <unordered_map>

namespace Engine {

namespace {

std::uint8_t ToByte(float channel) {
    // Rounds to the nearest step, so 0.5 becomes 128, and out-of-range channels are clamped first
    // so that the cast cannot wrap.
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

[[noreturn]] void Fail(const std::string& what) {
    // SDL_GetError returns the latest SDL message, so Fail has to be called before another SDL
    // call can replace it.
    throw std::runtime_error("[Draw]: " + what + ": " + SDL_GetError());
}

// Rows swap between the engine's bottom-first layout and SDL's top-first one.
void CopyRowsFlipped(const std::uint8_t* from, std::uint8_t* to, int width, int height) {
    // Assumes four bytes per pixel and rows without padding. Both buffers need width * height * 4
    // bytes and must not overlap; with height 3, row 0 goes to row 2 and row 1 stays in place.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        std::memcpy(to + row * static_cast<std::size_t>(height - 1 - y),
                    from + row * static_cast<std::size_t>(y), row);
    }
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float xMin = std::max(a.XMin(), b.XMin());
    const float yMin = std::max(a.YMin(), b.YMin());
    const float xMax = std::min(a.XMax(), b.XMax());
    const float yMax = std::min(a.YMax(), b.YMax());
    return Rect::MinMaxRect(xMin, yMin, std::max(xMin, xMax), std::max(yMin, yMax));
}

} // namespace

// Owns all SDL objects behind the target, which keeps SDL types together in one place. The maker
// of the target fills in `surface` and `renderer`.
struct DrawTarget::Sdl {
    // Uploaded forms of one texture. `source` and `revision` tell whether they still match it;
    // each of the two looks is made only when first asked for.
    struct Copy {
        Ref<Texture2D> source;
        std::uint64_t revision = 0;
        SDL_Texture* plain = nullptr;
        SDL_Texture* greyed = nullptr;
    };

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unordered_map<int, Copy> copies;

    ~Sdl() {
        // Order matters: textures belong to the renderer, and the renderer draws into the surface,
        // so each goes before what it depends on. The null checks also cover a DrawTarget
        // constructor that threw halfway, since `_sdl` is already built by then.
        for (auto& [id, copy] : copies) {
            Release(copy);
        }
        if (renderer != nullptr) {
            SDL_DestroyRenderer(renderer);
        }
        if (surface != nullptr) {
            SDL_FreeSurface(surface);
        }
    }

    static void Release(Copy& copy) {
        if (copy.plain != nullptr) {
            SDL_DestroyTexture(copy.plain);
        }
        if (copy.greyed != nullptr) {
            SDL_DestroyTexture(copy.greyed);
        }
        // Cleared so that Find sees the looks as missing and uploads them again.
        copy.plain = copy.greyed = nullptr;
    }

    // The one place textures are made: every one blends by its alpha.
    SDL_Texture* Upload(const Texture2D& texture, bool greyed) {
        const int width = texture.GetWidth();
        const int height = texture.GetHeight();
        const bool alphaFirst = texture.GetFormat() == TextureFormat::ARGB32;
        std::vector<std::uint8_t> rows(texture.GetRawTextureData().size());
        CopyRowsFlipped(texture.GetRawTextureData().data(), rows.data(), width, height);
        if (greyed) {
            // Colour begins at byte 1 when alpha comes first, otherwise at byte 0. Stepping by 4
            // from there leaves alpha untouched; a pure red pixel (255, 0, 0) becomes 76 in all
            // three channels.
            const std::size_t red = alphaFirst ? 1 : 0;
            for (std::size_t i = red; i + 2 < rows.size(); i += 4) {
                const auto grey = static_cast<std::uint8_t>(
                    std::lround(0.299f * rows[i] + 0.587f * rows[i + 1] + 0.114f * rows[i + 2]));
                rows[i] = rows[i + 1] = rows[i + 2] = grey;
            }
        }
        // SDL's ARGB32 and RGBA32 names describe byte order in memory on any platform, so the rows
        // can be uploaded without swapping channels.
        SDL_Texture* made = SDL_CreateTexture(
            renderer, alphaFirst ? SDL_PIXELFORMAT_ARGB32 : SDL_PIXELFORMAT_RGBA32,
            SDL_TEXTUREACCESS_STATIC, width, height);
        if (made == nullptr) {
            Fail("cannot make a texture of " + std::to_string(width) + " x " +
                 std::to_string(height));
        }
        SDL_UpdateTexture(made, nullptr, rows.data(), width * 4);
        SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
        return made;
    }

    SDL_Texture* Find(const Texture2D& texture, TextureLook look) {
        // operator[] adds an empty entry for an unknown id; its source does not match, so it takes
        // the same path as a stale one. Comparing the source as well as the revision also catches
        // an id that now belongs to a different texture.
        Copy& copy = copies[texture.GetInstanceID()];
        if (copy.source.Get() != &texture || copy.revision != texture.Revision()) {
            Release(copy);
            copy.source = Ref<Texture2D>(const_cast<Texture2D*>(&texture));
            copy.revision = texture.Revision();
        }
        // A reference to the cached pointer, so the upload is stored in the entry and the cache
        // keeps ownership. If Upload throws, the slot stays null and the next draw tries again.
        SDL_Texture*& wanted = look == TextureLook::Greyed ? copy.greyed : copy.plain;
        if (wanted == nullptr) {
            wanted = Upload(texture, look == TextureLook::Greyed);
        }
        return wanted;
    }
};

DrawTarget::DrawTarget(int width, int height)
    : _sdl(std::make_unique<Sdl>())
    , _width(width)
    , _height(height) {
    // Checked before any SDL call, so a bad size is reported as invalid_argument rather than as an
    // SDL failure.
    if (width < 1 || height < 1 || width > Texture2D::MAX_SIZE || height > Texture2D::MAX_SIZE) {
        throw std::invalid_argument("a drawing is 1 to " + std::to_string(Texture2D::MAX_SIZE) +
                                    " pixels wide and high, not " + std::to_string(width) + " x " +
                                    std::to_string(height));
    }
    _sdl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (_sdl->surface == nullptr) {
        Fail("cannot make a surface");
    }
    _sdl->renderer = SDL_CreateSoftwareRenderer(_sdl->surface);
    if (_sdl->renderer == nullptr) {
        Fail("cannot make the software renderer");
    }
    SDL_SetRenderDrawBlendMode(_sdl->renderer, SDL_BLENDMODE_BLEND);
}

DrawTarget::~DrawTarget() = default;

void DrawTarget::Clear(const Color& color) {
    // Blending is switched off so that the colour replaces what is there, alpha included; a
    // transparent clear would otherwise change nothing. It must be switched back on at the end,
    // because the other draws expect it.
    SDL_SetRenderDrawBlendMode(_sdl->renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_sdl->renderer, ToByte(color.r), ToByte(color.g), ToByte(color.b),
                           ToByte(color.a));
    // SDL_RenderClear ignores the clip rectangle, so with a clip in force a fill of the full area
    // is used instead, which respects it.
    if (_clips.empty()) {
        SDL_RenderClear(_sdl->renderer);
    } else {
        FillRect(Rect{0.0f, 0.0f, static_cast<float>(_width), static_cast<float>(_height)}, color);
    }
    SDL_SetRenderDrawBlendMode(_sdl->renderer, SDL_BLENDMODE_BLEND);
}

void DrawTarget::FillRect(const Rect& rect, const Color& color) {
    DrawRect(rect, color, true);
}

void DrawTarget::OutlineRect(const Rect& rect, const Color& color) {
    DrawRect(rect, color, false);
}

void DrawTarget::DrawRect(const Rect& rect, const Color& color, bool filled) {
    if (!(rect.Width > 0.0f) || !(rect.Height > 0.0f)) {
        return;
    }
    SDL_SetRenderDrawColor(_sdl->renderer, ToByte(color.r), ToByte(color.g), ToByte(color.b),
                           ToByte(color.a));
    // The top edge in SDL is the height minus the rectangle's upper edge: on a target 100 high, Y
    // 10 with height 20 starts at 70.
    const SDL_FRect area{rect.X, static_cast<float>(_height) - rect.YMax(), rect.Width,
                         rect.Height};
    if (filled) {
        SDL_RenderFillRectF(_sdl->renderer, &area);
    } else {
        SDL_RenderDrawRectF(_sdl->renderer, &area);
    }
}

void DrawTarget::DrawTexture(const Texture2D& texture, const Rect& source, const Rect& dest,
                             const Color& tint, TextureLook look) {
    if (!(source.Width > 0.0f) || !(source.Height > 0.0f) || !(dest.Width > 0.0f) ||
        !(dest.Height > 0.0f)) {
        return;
    }
    const Rect whole{0.0f, 0.0f, static_cast<float>(texture.GetWidth()),
                     static_cast<float>(texture.GetHeight())};
    const Rect kept = Intersect(source, whole);
    if (!(kept.Width > 0.0f) || !(kept.Height > 0.0f)) {
        return;
    }
    // The destination loses what the source lost, side by side.
    const float sx = dest.Width / source.Width;
    const float sy = dest.Height / source.Height;
    const Rect to{dest.X + (kept.X - source.X) * sx, dest.Y + (kept.Y - source.Y) * sy,
                  kept.Width * sx, kept.Height * sy};
    SDL_Texture* copy = _sdl->Find(texture, look);
    // The cached copy is shared between draws and remembers its modulation, so the tint has to be
    // set each time.
    SDL_SetTextureColorMod(copy, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
    SDL_SetTextureAlphaMod(copy, ToByte(tint.a));
    // The source snaps to whole texels, while the destination keeps its fractions.
    const SDL_Rect from{static_cast<int>(std::lround(kept.X)),
                        static_cast<int>(std::lround(whole.Height - kept.YMax())),
                        static_cast<int>(std::lround(kept.Width)),
                        static_cast<int>(std::lround(kept.Height))};
    const SDL_FRect area{to.X, static_cast<float>(_height) - to.YMax(), to.Width, to.Height};
    SDL_RenderCopyF(_sdl->renderer, copy, &from, &area);
}

void DrawTarget::DrawTriangles(const Texture2D* texture, std::span<const DrawVertex> vertices,
                               std::span<const int> indices, TextureLook look) {
    if (indices.size() < 3 || indices.size() % 3 != 0) {
        return;
    }
    // One bad index drops the whole batch before anything reaches SDL, so no triangle can refer to
    // a vertex that is not there.
    for (int index : indices) {
        if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) {
            return;
        }
    }
    std::vector<SDL_Vertex> corners(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const DrawVertex& v = vertices[i];
        corners[i].position = {v.position.x, static_cast<float>(_height) - v.position.y};
        corners[i].tex_coord = {v.uv.x, 1.0f - v.uv.y};
        corners[i].color = {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b),
                            ToByte(v.color.a)};
    }
    SDL_Texture* copy = texture != nullptr ? _sdl->Find(*texture, look) : nullptr;
    if (copy != nullptr) {
        // Undoes the tint an earlier DrawTexture may have left on this copy; here the tint comes
        // from the vertex colours.
        SDL_SetTextureColorMod(copy, 255, 255, 255);
        SDL_SetTextureAlphaMod(copy, 255);
    }
    SDL_RenderGeometry(_sdl->renderer, copy, corners.data(), static_cast<int>(corners.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

void DrawTarget::PushClip(const Rect& rect) {
    // Each entry is already cut by the one below it, so the top alone is the full clip in force
    // and popping restores the previous one without recomputing.
    _clips.push_back(_clips.empty() ? rect : Intersect(_clips.back(), rect));
    ApplyClip();
}

void DrawTarget::PopClip() {
    if (!_clips.empty()) {
        _clips.pop_back();
    }
    ApplyClip();
}

void DrawTarget::ApplyClip() {
    if (_clips.empty()) {
        SDL_RenderSetClipRect(_sdl->renderer, nullptr);
        return;
    }
    const Rect& clip = _clips.back();
    // Rounded outwards so that partly covered pixels stay inside: a clip from 10.4 to 20.2 becomes
    // 10 to 21.
    const int xMin = static_cast<int>(std::floor(clip.XMin()));
    const int xMax = static_cast<int>(std::ceil(clip.XMax()));
    const int yMin = static_cast<int>(std::floor(static_cast<float>(_height) - clip.YMax()));
    const int yMax = static_cast<int>(std::ceil(static_cast<float>(_height) - clip.YMin()));
    // An empty clip still clips everything: SDL reads a zero-sized rectangle as "none".
    const SDL_Rect area{xMin, yMin, std::max(xMax - xMin, 0), std::max(yMax - yMin, 0)};
    if (area.w == 0 || area.h == 0) {
        // Lies wholly outside the surface, so no pixel can pass it.
        const SDL_Rect nowhere{-2, -2, 1, 1};
        SDL_RenderSetClipRect(_sdl->renderer, &nowhere);
    } else {
        SDL_RenderSetClipRect(_sdl->renderer, &area);
    }
}

std::vector<std::uint8_t> DrawTarget::ReadPixels() const {
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(_width) * _height * 4);
    std::vector<std::uint8_t> pixels(rows.size());
    // SDL may still hold queued draw commands; flushing runs them so that the pixels read back
    // include them.
    SDL_RenderFlush(_sdl->renderer);
    if (SDL_RenderReadPixels(_sdl->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rows.data(),
                             _width * 4) != 0) {
        Fail("cannot read the drawing");
    }
    CopyRowsFlipped(rows.data(), pixels.data(), _width, _height);
    return pixels;
}

std::unique_ptr<Texture2D> DrawTarget::Capture(std::string name, TextureFormat format) const {
    auto texture = std::make_unique<Texture2D>(std::move(name), _width, _height, format);
    CopyInto(*texture);
    return texture;
}

bool DrawTarget::CopyInto(Texture2D& texture) const {
    // Pixels are copied one to one without scaling, so a texture of another size is refused and
    // left unchanged.
    if (texture.GetWidth() != _width || texture.GetHeight() != _height) {
        return false;
    }
    return texture.LoadRgbaPixels(ReadPixels());
}

void DrawTarget::ForgetDeadTextures() {
    for (auto it = _sdl->copies.begin(); it != _sdl->copies.end();) {
        if (!it->second.source.IsAlive()) {
            // Copy has no destructor of its own, so its SDL textures must be released before the
            // entry is erased. erase returns the next iterator, which is why only the other branch
            // advances.
            Sdl::Release(it->second);
            it = _sdl->copies.erase(it);
        } else {
            ++it;
        }
    }
}

std::size_t DrawTarget::CachedTextureCount() const {
    // Counts source textures, not uploads: one drawn both plain and greyed counts once.
    return _sdl->copies.size();
}

} // namespace Engine
