#pragma once

#include "engine/assets/Texture2D.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

/// How a texture is drawn: as it is, or greyed out (a desaturated copy, made once per texture
/// and kept with its drawing copy), as a disabled picture looks.
enum class TextureLook { AsIs, Greyed };

/// One corner of a drawn triangle: where it lands (target pixels, origin at the bottom left),
/// where it reads the texture (0..1, origin at the bottom left) and the colour it is tinted by.
struct DrawVertex {
    Vector2 position;
    Vector2 uv;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
};

/// A picture being drawn: RGBA pixels of a fixed size, drawn by SDL's software renderer into a
/// surface of its own, the same renderer calls a window would take. Coordinates are target
/// pixels with the origin at the bottom left, as screen points are; everything is alpha-blended
/// (SDL's blend mode, set here once for every texture and fill). Textures are copied into the
/// renderer on first use and again only when their `Revision` changed; the copies of textures
/// that are gone are dropped by `ForgetDeadTextures`. Main thread only.
class DrawTarget {
public:
    /// Throws `std::invalid_argument` unless both sizes are in [1, Texture2D::MAX_SIZE], and
    /// `std::runtime_error` with SDL's reason when the renderer cannot be made.
    DrawTarget(int width, int height);
    ~DrawTarget();
    DrawTarget(const DrawTarget&) = delete;
    DrawTarget& operator=(const DrawTarget&) = delete;

    int Width() const { return _width; }
    int Height() const { return _height; }

    /// Sets every pixel inside the clip to `color` (no blending).
    void Clear(const Color& color);
    /// Blends `color` over `rect`; an empty or negative rectangle draws nothing.
    void FillRect(const Rect& rect, const Color& color);
    /// A one-pixel outline inside `rect`.
    void OutlineRect(const Rect& rect, const Color& color);
    /// Draws the rectangle `source` of `texture` (texture pixels, origin at the bottom left)
    /// stretched over `dest`, its colours and alpha multiplied by `tint`. A source reaching outside
    /// the texture is clipped to it, and `dest` shrinks by the same share; an empty source or
    /// destination draws nothing.
    void DrawTexture(const Texture2D& texture, const Rect& source, const Rect& dest,
                     const Color& tint, TextureLook look = TextureLook::AsIs);
    /// Draws triangles (`indices` three by three into `vertices`; out-of-range indices refuse
    /// the call), textured by `texture` or, when null, in their vertex colours.
    void DrawTriangles(const Texture2D* texture, std::span<const DrawVertex> vertices,
                       std::span<const int> indices, TextureLook look = TextureLook::AsIs);

    /// Limits drawing to `rect` within the current clip, until the matching `PopClip`.
    void PushClip(const Rect& rect);
    void PopClip();

    /// The pixels as `Width() * Height() * 4` RGBA bytes, bottom row first (a texture's layout).
    std::vector<std::uint8_t> ReadPixels() const;
    /// The same as a new texture, its pixels in `format`.
    std::unique_ptr<Texture2D> Capture(std::string name,
                                       TextureFormat format = TextureFormat::RGBA32) const;
    /// Puts the pixels into `texture` (in its format); false, changing nothing, unless it has
    /// this target's size.
    bool CopyInto(Texture2D& texture) const;

    /// Drops the drawing copies of textures that were destroyed; once per frame is enough.
    void ForgetDeadTextures();
    /// Drawing copies kept (for tests and the frame statistics).
    std::size_t CachedTextureCount() const;

private:
    struct Sdl;
    std::unique_ptr<Sdl> _sdl;
    int _width;
    int _height;
    std::vector<Rect> _clips;

    void ApplyClip();
    void DrawRect(const Rect& rect, const Color& color, bool filled);
};

} // namespace Engine
